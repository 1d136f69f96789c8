/*
 * Reads an album's video list page by page through a site's paging callbacks, numbering the videos
 * across pages and writing the partial result file as it goes.
 */
#include "sites/albumlist.h"

namespace sites {

namespace {

// The url attribute of each video in page order, used to spot a page that repeats the one before.
std::vector<std::string> AddressesOf(const std::vector<Attributes>& videos) {
    std::vector<std::string> addresses;
    addresses.reserve(videos.size());
    for (const auto& video : videos) {
        addresses.push_back(ValueOf(video, "url"));
    }
    return addresses;
}

}  // namespace

void ReadAlbumList(CMarkup& xml, const std::string& file, const AlbumListPaging& paging) {
    int videoNumber = 1;
    std::vector<std::string> previousAddresses;
    for (int listPage = 1; listPage <= kMaxAlbumListPages; ++listPage) {
        const std::vector<Attributes> videos = paging.readPage(paging.pageAddress(listPage));
        std::vector<std::string> addresses = AddressesOf(videos);
        // An empty page never counts as a repeat, and a repeated page adds none of its videos.
        if (!addresses.empty() && addresses == previousAddresses) {
            break;  // the site ignores the page number and sends the same list again
        }
        for (const Attributes& video : videos) {
            // vid comes first, then the site's attributes; two pages of 20 give vids 1 to 40.
            Attributes attributes{{"vid", std::to_string(videoNumber++)}};
            attributes.insert(attributes.end(), video.begin(), video.end());
            AddChild(xml, "video", attributes);
            if (paging.writeAfterEveryVideo) {
                WritePartialResultFile(file, xml);
            }
        }
        if (!paging.writeAfterEveryVideo) {
            WritePartialResultFile(file, xml);
        }
        if (!paging.readsOn(static_cast<int>(videos.size()))) {
            break;
        }
        previousAddresses = std::move(addresses);
    }
}

}  // namespace sites
