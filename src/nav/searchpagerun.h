#pragma once

#include "nav/navsearch.h"

#include <string>

// The sites' search page run for the search of the navigation pane: the query's page under
// the cache folder.
SearchPageRun SitesSearchPageRun(std::string cacheDir);
