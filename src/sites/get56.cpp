/*
 * Implements 56's searches and player lookups. Each search fetches a GBK result page, scans it
 * with a fixed pattern and adds elements to the shared result document. Album entries are filled
 * from the album's single video list through ReadAlbumList. Player lookups take a page's player
 * value and wrap it as a resource address for page 155 or 162, the kinds EmbedAddress turns into
 * 56 embed addresses.
 */
#include "sites/get56.h"

#include "platform/codepage.h"
#include "sites/albumlist.h"
#include "sites/htmltext.h"
#include "sites/lwbase.h"
#include "sites/pagescan.h"
#include "sites/resultdoc.h"
#include "sites/sitehosts.h"
#include "sites/videosearch.h"
#include "xml/markup.h"

using sites::Format;

namespace {

constexpr const char* kAlbumSearch = "/index?type=album&key=%s&startat=%d";
constexpr const char* kVideoSearch = "/index?type=video&key=%s&startat=%d";
// Filled with the user number and album id taken from an album address.
constexpr const char* kAlbumList = "/w%s/album_v2/album_videolist.phtml?callback=albumV2.callback&aid=%s";
// Filled with the user number, album id and video id.
constexpr const char* kListVideo = "/w%s/play_album-aid-%s_vid-%s.html";
constexpr int kAlbumPageId = 155;
constexpr int kUserPageId = 162;
constexpr int kItemsPerPage = 10;
// No album is added once the album counter is above this.
constexpr int kAlbumLimit = 10;

const std::string& NoResultText() {
    // Converted to GBK once so it can be found in the GBK result pages.
    static const std::string text = platform::Utf8ToGbk("抱歉，没有找到与");
    return text;
}

const boost::regex& AlbumPattern() {
    // Groups: album address, cover image, album name.
    static const boost::regex pattern(
        "<div class=\"albumimg\">.+?href=\"([^\"]+?)\".+?src=\"([^\"]+?)\" alt=\"([^\"]+?)\"");
    return pattern;
}

// The site prefix goes in as it reads, its dots matching any byte.
const boost::regex& AlbumAddressPattern() {
    // Groups: user number and album id, either of which may be empty.
    static const boost::regex pattern(std::string(k56SitePrefix) + "/w(\\d*)/album-aid-(\\d*)");
    return pattern;
}

const boost::regex& ListPattern() {
    // Groups: video id, title, cover; the author field is skipped.
    static const boost::regex pattern(
        "video_id\":\"([^\"]*)\",\"video_title\":\"([^\"]*)\",\"video_author\":\"[^\"]*\","
        "\"video_cover\":\"([^\"]*)\"");
    return pattern;
}

const boost::regex& VideoPattern() {
    // Groups: video address, image, name.
    static const boost::regex pattern(
        "<span id=.+?href=\"([^\"]*)\" target=_blank><img src=\"([^\"]*)\" alt=\"([^\"]*)");
    return pattern;
}

std::string SearchAddress(const char* format, const std::string& keyword, int page) {
    // The site counts items, not pages: page 3 asks for startat=20.
    return k56SearchPrefix + Format(format, UrlEncode(keyword).c_str(), (page - 1) * kItemsPerPage);
}

// The player value of a page, or "" when it holds none.
std::string PlayerAddress(const std::string& text, const boost::regex& pattern, int pageId) {
    const std::string value = sites::FindFirstGroup(text, pattern);
    return value.empty() ? std::string() : MakeResUrl(pageId, value);
}

}  // namespace

int CGet56::SearchAlbums(int page) {
    const std::string text = FetchPageText(SearchAddress(kAlbumSearch, m_strKeyword, page));
    int added = 0;
    for (const sites::MatchGroups& match : sites::ScanPage(text, AlbumPattern())) {
        // Checked before the counter is raised, so a counter at 10 still adds album 11, and the
        // next match stops the loop.
        if (m_nAlbumCount > kAlbumLimit) {
            break;
        }
        ++m_nAlbumCount;
        // Entered so that ParseAlbum adds the album's videos inside it; LeaveElement returns to
        // the parent afterwards.
        sites::AddAndEnterChild(*m_pXml, "album",
                                {{"aid", std::to_string(m_nAlbumCount)},
                                 {"url", match[1]},
                                 {"pic", match[2]},
                                 {"name", sites::DecodeHtmlEntities(match[3])}});
        ParseAlbum(match[1]);
        m_pXml->LeaveElement();
        ++added;
    }
    return added > 0 ? 1 : 0;
}

void CGet56::ParseAlbum(const std::string& address) {
    sites::MatchGroups ids = {"", "", ""};
    // An address the pattern does not match leaves the user and album id empty, and the list
    // address is then built with empty parts.
    if (const auto matches = sites::ScanPage(address, AlbumAddressPattern()); !matches.empty()) {
        ids = matches.front();
    }
    const std::string& user = ids[1];
    const std::string& albumId = ids[2];
    // The whole list comes in one response.
    sites::AlbumListPaging paging;
    // The list address ignores the page number, and because readsOn is always false only one page
    // is read; user and albumId refer into ids, which outlives ReadAlbumList.
    paging.pageAddress = [&](int) {
        return k56SitePrefix + Format(kAlbumList, user.c_str(), albumId.c_str());
    };
    paging.readPage = [&](const std::string& listAddress) {
        std::vector<sites::Attributes> videos;
        for (const auto& match : sites::ScanPage(FetchPageText(listAddress), ListPattern())) {
            const std::string url =
                k56SitePrefix + Format(kListVideo, user.c_str(), albumId.c_str(), match[1].c_str());
            videos.push_back({{"url", url}, {"name", sites::DecodeHtmlEntities(match[2])}, {"pic", match[3]}});
        }
        return videos;
    };
    paging.readsOn = [](int) { return false; };
    sites::ReadAlbumList(*m_pXml, m_strFile, paging);
}

int CGet56::SearchVideos(int page) {
    sites::VideoSearchPage search;
    search.address = SearchAddress(kVideoSearch, m_strKeyword, page);
    search.text = FetchPageText(search.address);
    // Points into a function-local static, so it stays valid for the whole search.
    search.noResultText = NoResultText().c_str();
    search.albumId = "1";
    search.limit = 0;
    search.pattern = &VideoPattern();
    search.videoAttributes = [](const sites::MatchGroups& match) -> sites::Attributes {
        return {{"url", match[1]}, {"type", "video"}, {"pic", match[2]}, {"name", sites::DecodeHtmlEntities(match[3])}};
    };
    return sites::AddVideoSearchResults(*m_pXml, m_strKeyword, m_nVideoCount, search);
}

std::string CGet56::GetAlbumPlayUrl(const std::string& address) {
    // Captures the first quoted argument of f_js_playObject.
    static const boost::regex pattern("f_js_playObject\\('([^']*)'");
    return PlayerAddress(sites::FetchPage(address, true), pattern, kAlbumPageId);
}

std::string CGet56::GetUserPlayUrl(const std::string& address) {
    static const boost::regex pattern("var _oFlv_o = '([^']*)'");
    return PlayerAddress(FetchPageText(address), pattern, kUserPageId);
}

std::vector<sites::NamedPattern> CGet56::PagePatterns() {
    // The pointers refer to function-local statics and stay valid for the life of the program.
    return {
        {"Album", &AlbumPattern()},
        {"AlbumAddress", &AlbumAddressPattern()},
        {"List", &ListPattern()},
        {"Video", &VideoPattern()},
    };
}
