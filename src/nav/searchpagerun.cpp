#include "nav/searchpagerun.h"

#include "sites/searchrun.h"

SearchPageRun SitesSearchPageRun(std::string programDir) {
    return [programDir = std::move(programDir)](const SearchQuery& query, ISearchProgress& progress) {
        RunSearchPage({programDir, query.source, query.type, query.keyword, query.page}, progress);
    };
}
