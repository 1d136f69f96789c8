#pragma once

#include "sites/sitesearchstate.h"

#include <string>
#include <vector>

namespace sites {
struct NamedPattern;
}

// Youku: album (playlist) and video searches into a result document, and the player
// addresses of its playlist and single-video pages. Youku speaks UTF-8.
class CGetYouku : public SiteSearchState {
public:
    CGetYouku() = default;
    virtual ~CGetYouku() = default;

    // Adds the albums of search result page `page` (from 1), each with its video list.
    // Returns 1 when an album was added.
    int SearchAlbums(int page);
    // Adds the pseudo-album "11" with the videos of search result page `page`, at most 10
    // in all. Returns 1 when a video was added.
    int SearchVideos(int page);
    // Adds the videos of the album at address under the current album element, writing
    // the result file after each one.
    void ParseAlbum(const std::string& address);

    // Player addresses (page 136 / 149) of a playlist or single-video page; "" when the
    // page lacks a value.
    static std::string GetPlaylistPlayUrl(const std::string& address);
    static std::string GetShowPlayUrl(const std::string& address);

    // The patterns the searches and lists scan pages with, by name (for measuring them).
    static std::vector<sites::NamedPattern> PagePatterns();
};
