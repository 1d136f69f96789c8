#pragma once

#include <string>

// Result file of one search page: cacheDir (the program folder when it is portable, else
// the user's cache folder) + "xml\<source>\<type>\<keyword><page>.xml".
// The texts go in unchanged, so a backslash (or slash) in them makes nested folders; a
// folder name ".." is kept as the name "%2E%2E", so the file never lies outside the
// program's xml folder. A folder or file name too long for the file system (255 bytes on
// disk) keeps its first 200 bytes, then "~" and a hash of the whole name (the page and
// ".xml" stay), so a long keyword's page is still stored and found again.
std::string ResultFilePath(const std::string& cacheDir, const std::string& source, const std::string& type,
                           const std::string& keyword, int page);
