#pragma once

#include "sites/sitesearchstate.h"

#include <string>
#include <vector>

namespace sites {
struct NamedPattern;
}

// 6room: album (playlist) and video searches into a result document, and the player
// addresses of its playlist and watch pages. 6room speaks UTF-8.
class CGet6room : public SiteSearchState {
public:
    CGet6room() = default;
    virtual ~CGet6room() = default;

    // Adds the albums of search result page `page` (from 1), each with its video list.
    // Returns 1 when an album was added.
    int SearchAlbums(int page);
    // Adds the pseudo-album "11" with the videos of search result page `page`, at most 21
    // in all. Returns 1 when a video was added.
    int SearchVideos(int page);
    // Adds the videos of the album at address under the current album element, writing
    // the result file after each list page.
    void ParseAlbum(const std::string& address);

    // Player address (page 150) of a playlist or watch page; "" when the page holds no
    // video id.
    static std::string GetPlaylistPlayUrl(const std::string& address);
    static std::string GetWatchPlayUrl(const std::string& address);

    // The patterns the searches and lists scan pages with, by name (for measuring them).
    static std::vector<sites::NamedPattern> PagePatterns();
};
