/*
 * Reads and writes the last search's keyword, source and type in the ini file's Search section.
 * Absent entries read as an empty keyword, kSourceYouku and kTypeAlbums. The page is not stored.
 */
#include "nav/searchsettings.h"

#include "nav/navtexts.h"
#include "platform/profile.h"
#include "sites/searchrun.h"

SearchQuery ReadSearchSettings(const std::string& iniPath) {
    SearchQuery query;
    query.keyword = platform::ReadProfileText("Search", "keyword", "", iniPath);
    query.source = platform::ReadProfileText("Search", "source", kSourceYouku, iniPath);
    query.type = platform::ReadProfileText("Search", "type", kTypeAlbums, iniPath);
    return query;
}

void WriteSearchSettings(const std::string& iniPath, const SearchQuery& query) {
    platform::WriteProfileText("Search", "keyword", query.keyword, iniPath);
    platform::WriteProfileText("Search", "source", query.source, iniPath);
    platform::WriteProfileText("Search", "type", query.type, iniPath);
}
