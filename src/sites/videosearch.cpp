/*
 * Writes one site's video search page into the result document as an album element, with one video
 * element per pattern match, numbered on from the shared video counter.
 */
#include "sites/videosearch.h"

namespace sites {

int AddVideoSearchResults(CMarkup& xml, const std::string& keyword, int& videoCount,
                          const VideoSearchPage& page) {
    // The check comes before the album is added, so a page with nothing found leaves the document
    // unchanged.
    if (page.text.find(page.noResultText) != std::string::npos) {
        return 0;
    }
    AddAndEnterChild(xml, "album", {{"aid", page.albumId}, {"url", page.address}, {"name", keyword}});
    int added = 0;
    for (const MatchGroups& match : ScanPage(page.text, *page.pattern)) {
        // The limit is on the shared counter, not on this page: with a limit of 20 and videoCount
        // 18 on entry, two videos are added.
        if (page.limit > 0 && videoCount >= page.limit) {
            break;
        }
        ++videoCount;
        Attributes attributes{{"vid", std::to_string(videoCount)}};
        const Attributes rest = page.videoAttributes(match);
        attributes.insert(attributes.end(), rest.begin(), rest.end());
        AddChild(xml, "video", attributes);
        ++added;
    }
    // The album stays in the document even when no video matched; only the return value says so.
    xml.LeaveElement();
    return added > 0 ? 1 : 0;
}

}  // namespace sites
