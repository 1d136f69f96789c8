#pragma once

#include <string>

// Keyword, source and type of a search; page 1 is the first page.
struct SearchQuery {
    std::string keyword;
    std::string source;
    std::string type;
    int page = 1;
};

// Section "Search" of user.ini: keyword (default empty), source (default "优酷"), type
// (default "专辑"). The page is not stored; it reads as 1.
SearchQuery ReadSearchSettings(const std::string& iniPath);
void WriteSearchSettings(const std::string& iniPath, const SearchQuery& query);
