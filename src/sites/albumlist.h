#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sites/resultdoc.h"

namespace sites {

// A site never pages an album further than this, whatever its pages say.
inline constexpr int kMaxAlbumListPages = 50;

// How one site reads an album's video list.
struct AlbumListPaging {
    // Address of list page n, counted from 1.
    std::function<std::string(int listPage)> pageAddress;
    // Fetches one list page and gives each video on it as its attributes after `vid`, in
    // the site's order; must include `url`.
    std::function<std::vector<Attributes>(const std::string& address)> readPage;
    // Whether another list page follows one that gave this many videos.
    std::function<bool(int videosOnPage)> readsOn;
    // The result file is written after every video added, or else after every list page;
    // these writes are atomic but not flushed to disk (the run's last write is).
    bool writeAfterEveryVideo = false;
};

// Adds the videos of an album's list under the main element, numbered 1, 2, 3, ... across
// its list pages. Stops when a page repeats the video addresses of the page before it (a
// site that ignores the page number) and after kMaxAlbumListPages pages.
void ReadAlbumList(CMarkup& xml, const std::string& file, const AlbumListPaging& paging);

}  // namespace sites
