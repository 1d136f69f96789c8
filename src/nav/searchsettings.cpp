#include "nav/searchsettings.h"

#include "nav/navtexts.h"
#include "platform/profile.h"

SearchQuery ReadSearchSettings(const std::string& iniPath) {
    SearchQuery query;
    query.keyword = platform::ReadProfileText("Search", "keyword", "", iniPath);
    query.source = platform::ReadProfileText("Search", "source", navtext::kSourceYouku, iniPath);
    query.type = platform::ReadProfileText("Search", "type", navtext::kTypeAlbum, iniPath);
    return query;
}

void WriteSearchSettings(const std::string& iniPath, const SearchQuery& query) {
    platform::WriteProfileText("Search", "keyword", query.keyword, iniPath);
    platform::WriteProfileText("Search", "source", query.source, iniPath);
    platform::WriteProfileText("Search", "type", query.type, iniPath);
}
