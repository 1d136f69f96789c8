#pragma once

#include "sites/sitesearchstate.h"

#include <string>
#include <vector>

namespace sites {
struct NamedPattern;
}

// 56: album and video searches into a result document, and the player addresses of its
// album-video and user-video pages. Search pages and lists are GBK; results are asked
// for by item offset, ten to a page.
class CGet56 : public SiteSearchState {
public:
    CGet56() = default;
    virtual ~CGet56() = default;

    // Adds the albums of search result page `page` (from 1), each with its video list,
    // while the album counter is not above 10. Returns 1 when an album was added.
    int SearchAlbums(int page);
    // Adds the pseudo-album "1" with every video of search result page `page`. Returns 1
    // when a video was added.
    int SearchVideos(int page);
    // Adds the videos of the album at address under the current album element and writes
    // the result file once.
    void ParseAlbum(const std::string& address);

    // Player addresses (page 155 / 162) of an album-video or user-video page; "" when the
    // page holds no player value.
    static std::string GetAlbumPlayUrl(const std::string& address);
    static std::string GetUserPlayUrl(const std::string& address);

    // The patterns the searches and lists scan pages with, by name (for measuring them).
    static std::vector<sites::NamedPattern> PagePatterns();
};
