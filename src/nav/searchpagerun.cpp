/*
 * Wraps RunSearchPage in a SearchPageRun that owns its copy of the cache folder and runs each
 * query's single page there.
 */
#include "nav/searchpagerun.h"

#include "sites/searchrun.h"

SearchPageRun SitesSearchPageRun(std::string cacheDir) {
    return [cacheDir = std::move(cacheDir)](const SearchQuery& query, ISearchProgress& progress) {
        RunSearchPage({cacheDir, query.source, query.type, query.keyword, query.page}, progress);
    };
}
