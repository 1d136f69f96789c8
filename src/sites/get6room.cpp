/*
 * Implements 6room's album and video searches and its player lookups, with the keyword sent as
 * UTF-8. Each album found is entered in the result document, and its list is read page by page
 * through ReadAlbumList until a page holds other than 20 videos. Player lookups take the vid from
 * a page's flashVars and wrap it as a page 150 resource address.
 */
#include "sites/get6room.h"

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

constexpr const char* kSearchQuery = "k=%s&page=%d";
// Both paths end in '&' so that the keyword and page query can follow.
constexpr const char* kAlbumSearchPath = "/search.php?t=p&s=1&n=21&cid=0&";
constexpr const char* kVideoSearchPath = "/search.php?t=v&s=1&n=21&cid=0&";
// An album address A gives A?page=2 for list page 2.
constexpr const char* kListPage = "%s?page=%d";
constexpr int kPlayerPageId = 150;
// Passed as the video search's limit, the same count as n=21 in the paths.
constexpr int kVideoLimit = 21;
// Only a list page with exactly this many videos is followed by the next one.
constexpr int kFullListPage = 20;

const std::string& NoResultText() {
    // Held as GBK text so it can be compared with the fetched page.
    static const std::string text = platform::Utf8ToGbk("共找到 <em class=\"red\">0</em> 个结果");
    return text;
}

const boost::regex& AlbumPattern() {
    // Groups: relative album address, cover image, name markup.
    static const boost::regex pattern(
        "<p class=\"ppic4\"><a target=\"_blank\" href=\"(.+?)\"><img src=\"(.+?)\".+?<dt><a.+?>(.+?)</a>");
    return pattern;
}

const boost::regex& ListPattern() {
    static const boost::regex pattern(
        "<p class=\"vpic4\">.+?href=\"([^\"]+?)\".+?title=\"([^\"]+?)\" src=\"([^\"]+?)\"/>");
    return pattern;
}

const boost::regex& VideoPattern() {
    static const boost::regex pattern(
        "<p class=\"vpic4\"><a target=\"_blank\" href=\"([^\"]+?)\"><img src=\"([^\"]+?)\""
        ".+?target=\"_blank\">(.+?)</dt>");
    return pattern;
}

std::string SearchAddress(const char* path, const std::string& keyword, int page) {
    // The page number goes in as it is, not as an item offset.
    return k6roomSitePrefix + std::string(path) +
           Format(kSearchQuery, sites::EncodeKeywordAsUtf8(keyword).c_str(), page);
}

}  // namespace

int CGet6room::SearchAlbums(int page) {
    const std::string text = sites::FetchPage(SearchAddress(kAlbumSearchPath, m_strKeyword, page), true);
    int added = 0;
    for (const sites::MatchGroups& match : sites::ScanPage(text, AlbumPattern())) {
        ++m_nAlbumCount;
        // Addresses on the page are relative, so the site prefix is added before the address is
        // stored and fetched.
        const std::string url = k6roomSitePrefix + match[1];
        sites::AddAndEnterChild(*m_pXml, "album",
                                {{"aid", std::to_string(m_nAlbumCount + 1)},
                                 {"url", url},
                                 {"pic", match[2]},
                                 {"name", sites::DecodeHtmlEntities(StripTags(match[3]))}});
        ParseAlbum(url);
        m_pXml->LeaveElement();
        ++added;
    }
    return added > 0 ? 1 : 0;
}

void CGet6room::ParseAlbum(const std::string& address) {
    sites::AlbumListPaging paging;
    // address is captured by reference and outlives the ReadAlbumList call below.
    paging.pageAddress = [&address](int listPage) { return Format(kListPage, address.c_str(), listPage); };
    paging.readPage = [](const std::string& pageAddress) {
        std::vector<sites::Attributes> videos;
        for (const auto& match : sites::ScanPage(sites::FetchPage(pageAddress, true), ListPattern())) {
            // List titles keep their tags; only their character references are decoded.
            videos.push_back({{"url", k6roomSitePrefix + match[1]}, {"name", sites::DecodeHtmlEntities(match[2])}, {"pic", match[3]}});
        }
        return videos;
    };
    // A page of 20 leads to the next one; 19 or 21 ends the list, as do a repeated page and the
    // 50-page cap.
    paging.readsOn = [](int videosOnPage) { return videosOnPage == kFullListPage; };
    sites::ReadAlbumList(*m_pXml, m_strFile, paging);
}

int CGet6room::SearchVideos(int page) {
    sites::VideoSearchPage search;
    search.address = SearchAddress(kVideoSearchPath, m_strKeyword, page);
    search.text = sites::FetchPage(search.address, true);
    search.noResultText = NoResultText().c_str();
    search.albumId = "11";
    search.limit = kVideoLimit;
    search.pattern = &VideoPattern();
    search.videoAttributes = [](const sites::MatchGroups& match) -> sites::Attributes {
        return {{"url", k6roomSitePrefix + match[1]},
                {"type", "video"},
                {"pic", match[2]},
                {"name", sites::DecodeHtmlEntities(StripTags(match[3]))}};
    };
    return sites::AddVideoSearchResults(*m_pXml, m_strKeyword, m_nVideoCount, search);
}

std::string CGet6room::GetPlaylistPlayUrl(const std::string& address) {
    // Captures the text after &vid= up to the next quote, after 'flashVars'.
    static const boost::regex pattern("'flashVars'.+?&vid=(.+?)'");
    const std::string videoId = sites::FindFirstGroup(sites::FetchPage(address, true), pattern);
    // The vid goes back as "&vid=X", which EmbedAddress's page 150 row reads with
    // PlayerQueryValue: the empty piece before '&' has no '=', so X is found.
    return videoId.empty() ? std::string() : MakeResUrl(kPlayerPageId, "&vid=" + videoId);
}

// Reads a watch page exactly as it reads a playlist page.
std::string CGet6room::GetWatchPlayUrl(const std::string& address) { return GetPlaylistPlayUrl(address); }

std::vector<sites::NamedPattern> CGet6room::PagePatterns() {
    return {
        {"Album", &AlbumPattern()},
        {"List", &ListPattern()},
        {"Video", &VideoPattern()},
    };
}
