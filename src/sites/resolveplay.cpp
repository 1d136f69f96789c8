/*
 * Maps a video page address to its player address. It tests a fixed table of site prefixes in
 * order and calls the adapter function of the first prefix that matches. It then records the pair
 * so that the page can be found again from the player address.
 */
#include "sites/resolveplay.h"

#include "sites/get56.h"
#include "sites/get6room.h"
#include "sites/gettudou.h"
#include "sites/getyouku.h"
#include "sites/playedpages.h"
#include "sites/sitehosts.h"

namespace {

struct PageKind {
    std::string prefix;
    std::string (*playerAddress)(const std::string& pageAddress);
};

// In the order the tests are made: the first prefix contained in an address decides.
const PageKind kPageKinds[] = {
    {std::string(kYoukuVideoPrefix) + "/v_playlist", &CGetYouku::GetPlaylistPlayUrl},
    {std::string(kYoukuVideoPrefix) + "/v_show", &CGetYouku::GetShowPlayUrl},
    {std::string(k6roomSitePrefix) + "/plist/", &CGet6room::GetPlaylistPlayUrl},
    {std::string(k6roomSitePrefix) + "/watch", &CGet6room::GetWatchPlayUrl},
    {std::string(kTudouSitePrefix) + "/playlist", &CGetTudou::GetPlaylistPlayUrl},
    {std::string(kTudouSitePrefix) + "/programs", &CGetTudou::GetProgramPlayUrl},
    {std::string(k56SitePrefix) + "/w", &CGet56::GetAlbumPlayUrl},
    {std::string(k56SitePrefix) + "/u", &CGet56::GetUserPlayUrl},
};

}  // namespace

std::string ResolvePlayAddress(const std::string& pageAddress) {
    for (const PageKind& kind : kPageKinds) {
        // The prefix may occur anywhere in the address, not only at its start.
        if (pageAddress.find(kind.prefix) != std::string::npos) {
            std::string playerAddress = kind.playerAddress(pageAddress);
            // An empty player address from a failed function is still returned; RememberPlayedPage
            // ignores it.
            RememberPlayedPage(playerAddress, pageAddress);
            return playerAddress;
        }
    }
    return {};
}
