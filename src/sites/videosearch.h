#pragma once

#include <boost/regex.hpp>
#include <functional>
#include <string>

#include "sites/pagescan.h"
#include "sites/resultdoc.h"

namespace sites {

// One site's video search page, fetched and converted, and how to read it.
struct VideoSearchPage {
    std::string address;       // the search address fetched; the pseudo-album's url
    std::string text;          // the page text, already in GBK
    const char* noResultText;  // a page holding this found nothing
    const char* albumId;       // the pseudo-album's fixed aid
    int limit;                 // no video is added once the counter reached it; 0 = no limit
    const boost::regex* pattern;
    // Attributes of one video after `vid`, in the site's order.
    std::function<Attributes(const MatchGroups&)> videoAttributes;
};

// Adds the pseudo-album (aid, url, name = keyword) with the page's videos under the main
// element, numbering them on from videoCount. Nothing when the page says nothing was
// found. Returns 1 when a video was added, else 0.
int AddVideoSearchResults(CMarkup& xml, const std::string& keyword, int& videoCount,
                          const VideoSearchPage& page);

}  // namespace sites
