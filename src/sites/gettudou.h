#pragma once

#include "sites/sitesearchstate.h"

#include <string>
#include <vector>

namespace sites {
struct NamedPattern;
}

// Tudou: album (playlist) and video searches into a result document, and the player
// addresses of its playlist items and program pages. Tudou speaks GBK.
class CGetTudou : public SiteSearchState {
public:
    CGetTudou() = default;
    virtual ~CGetTudou() = default;

    // Adds the albums of search result page `page` (from 1), each with its video list.
    // Returns 1 when an album was added.
    int SearchAlbums(int page);
    // Adds the pseudo-album "1" with the videos of search result page `page`, at most 16
    // in all. Returns 1 when a video was added.
    int SearchVideos(int page);
    // Adds the videos of the album at address under the current album element, writing
    // the result file after each list page.
    void ParseAlbum(const std::string& address);

    // Player address (page 154) of a playlist item, read from the address alone.
    static std::string GetPlaylistPlayUrl(const std::string& address);
    // Player address (page 154) of a program page; "" when the page holds no item id.
    static std::string GetProgramPlayUrl(const std::string& address);

    // The patterns the searches and lists scan pages with, by name (for measuring them).
    static std::vector<sites::NamedPattern> PagePatterns();
};
