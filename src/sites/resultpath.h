#pragma once

#include <string>

// Result file of one search page: programDir + "xml\<source>\<type>\<keyword><page>.xml".
// The texts go in unchanged, so a backslash (or slash) in them makes nested folders; a
// folder name ".." is kept as the name "%2E%2E", so the file never lies outside the
// program's xml folder.
std::string ResultFilePath(const std::string& programDir, const std::string& source, const std::string& type,
                           const std::string& keyword, int page);
