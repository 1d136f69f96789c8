#pragma once

#include "nav/navsearch.h"

#include <string>

class INavServices;

// The sites' search page run for the search of the navigation pane: the query's page under
// the cache folder, its status, found text and busy animation shown through the services.
SearchPageRun SitesSearchPageRun(std::string cacheDir, INavServices& services);
