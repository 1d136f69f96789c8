/*
 * Searches Youku for albums and videos, writes what it finds into the result document, and turns
 * playlist and single-video pages into player addresses. Searches build their address through
 * SearchAddress, fetch it with sites::FetchPage and scan it with the regexes below. An album
 * search enters each new album element, lets ParseAlbum read the album's list pages into it, and
 * then leaves the element. Paging, video results and writing are handed to the sites helpers,
 * which use the document, file and counters the class inherits. The player-address methods fetch
 * the given page and read ids from its text.
 */
#include "sites/getyouku.h"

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

constexpr const char* kSearchTail = "%s_orderby_1_page_%d.html";
constexpr const char* kAlbumSearchPath = "/search_playlist/q_";
constexpr const char* kVideoSearchPath = "/search_video/q_";
constexpr const char* kListPageSuffix = "_ascending_1_page_%d.html";
constexpr const char* kPlaylistQuery = "vid=%s&Fid=%s&Pt=%s&Ob=%s";
constexpr int kPlaylistPageId = 136;
constexpr int kShowPageId = 149;
constexpr int kVideoLimit = 10;
// A list page with this many videos or more is followed by the next one.
constexpr int kFullListPage = 10;

const std::string& NoResultText() {
    // Converted to GBK once, on first use. SearchVideos keeps only the c_str() pointer, which
    // stays valid because the string is static.
    static const std::string text = platform::Utf8ToGbk("抱歉，没有找到与 <span class=\"key\">");
    return text;
}

const boost::regex& AlbumPattern() {
    // This pattern contains Chinese text, so it is built through GbkPattern. Groups: 1 address, 2
    // picture, 3 title, 4 the video count text.
    static const boost::regex pattern = sites::GbkPattern(
        "<div class=\"videoImg\"><a href=\"(.+?)\".+?<img src=\"(.+?)\".+?<h1><a.+?>(.+?)</a>"
        ".+?视频: <span class=\"num\">(.+?)</span>");
    return pattern;
}

const boost::regex& VideoPattern() {
    static const boost::regex pattern(
        "<ul class=\"video\">.+?<li class=\"videoImg\"><a href=\"([^\"]+?)\".+?title=\"([^\"]+?)\" "
        "onclick=\"toSearchStatClick.+?\"><img src=\"([^\"]+?)\"");
    return pattern;
}

const boost::regex& ListPattern() {
    static const boost::regex pattern(
        "<li class=\"videoImg\"><a href=\"([^\"]+?)\".+?src=\"([^\"]+?)\" alt=\"([^\"]+?)\".+?/></a></li>");
    return pattern;
}

const boost::regex& VideoIdPattern() {
    // Both player-address methods use this pattern. \d* can match no digits, so an empty group is
    // possible and is tested for.
    static const boost::regex pattern("\"VideoIDS\",(\\d*)");
    return pattern;
}

std::string SearchAddress(const char* path, const std::string& keyword, int page) {
    // For an album search, page 2 becomes kYoukuSearchPrefix + "/search_playlist/q_" + the encoded
    // keyword + "_orderby_1_page_2.html".
    return kYoukuSearchPrefix + std::string(path) +
           Format(kSearchTail, sites::EncodeKeywordAsUtf8(keyword).c_str(), page);
}

std::string RemoveAll(std::string text, const std::string& part) {
    // Every occurrence goes, for example "a.html.html" becomes "a". The search resumes at the
    // erase point because the text that followed has moved there.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
    return text;
}

}  // namespace

int CGetYouku::SearchAlbums(int page) {
    const std::string text = sites::FetchPage(SearchAddress(kAlbumSearchPath, m_strKeyword, page), true);
    int added = 0;
    for (const sites::MatchGroups& match : sites::ScanPage(text, AlbumPattern())) {
        ++m_nAlbumCount;
        // Page 2 with the count at 2 before gives (2 - 1) * 10 + 3 + 1 = 14.
        const int aid = (page - 1) * 10 + m_nAlbumCount + 1;
        // Entering the element first puts ParseAlbum's videos inside it; leaving it afterwards
        // makes the next album a sibling.
        sites::AddAndEnterChild(
            *m_pXml, "album",
            {{"aid", std::to_string(aid)}, {"url", match[1]}, {"pic", match[2]}, {"name", sites::DecodeHtmlEntities(match[3])}});
        ParseAlbum(match[1]);
        m_pXml->LeaveElement();
        ++added;
    }
    return added > 0 ? 1 : 0;
}

void CGetYouku::ParseAlbum(const std::string& address) {
    const std::string base = RemoveAll(address, ".html");
    sites::AlbumListPaging paging;
    paging.pageAddress = [&base](int listPage) { return base + Format(kListPageSuffix, listPage); };
    paging.readPage = [](const std::string& pageAddress) {
        std::vector<sites::Attributes> videos;
        for (const auto& match : sites::ScanPage(sites::FetchPage(pageAddress, true), ListPattern())) {
            videos.push_back({{"url", match[1]}, {"pic", match[2]}, {"name", sites::DecodeHtmlEntities(match[3])}});
        }
        return videos;
    };
    // A page of 10 or more videos leads to the next one; fewer ends the list.
    paging.readsOn = [](int videosOnPage) { return videosOnPage >= kFullListPage; };
    // The Tudou adapter leaves this at its default; Youku's lists switch it on.
    paging.writeAfterEveryVideo = true;
    sites::ReadAlbumList(*m_pXml, m_strFile, paging);
}

int CGetYouku::SearchVideos(int page) {
    sites::VideoSearchPage search;
    search.address = SearchAddress(kVideoSearchPath, m_strKeyword, page);
    search.text = sites::FetchPage(search.address, true);
    search.noResultText = NoResultText().c_str();
    search.albumId = "11";
    search.limit = kVideoLimit;
    search.pattern = &VideoPattern();
    search.videoAttributes = [](const sites::MatchGroups& match) -> sites::Attributes {
        return {{"type", "video"}, {"url", match[1]}, {"name", sites::DecodeHtmlEntities(match[2])}, {"pic", match[3]}};
    };
    return sites::AddVideoSearchResults(*m_pXml, m_strKeyword, m_nVideoCount, search);
}

std::string CGetYouku::GetPlaylistPlayUrl(const std::string& address) {
    // These patterns are local statics, compiled on the first call. All four values must be found
    // in the page, or the method gives "".
    static const boost::regex fidPattern("\"Fid\",\"(.+?)\"");
    static const boost::regex ptPattern("\"Pt\",\"(.+?)\"");
    static const boost::regex obPattern("\"Ob\",\"(.+?)\"");
    const std::string text = sites::FetchPage(address, true);
    const std::string videoId = sites::FindFirstGroup(text, VideoIdPattern());
    const std::string fid = sites::FindFirstGroup(text, fidPattern);
    const std::string pt = sites::FindFirstGroup(text, ptPattern);
    const std::string ob = sites::FindFirstGroup(text, obPattern);
    if (videoId.empty() || fid.empty() || pt.empty() || ob.empty()) {
        return {};
    }
    return MakeResUrl(kPlaylistPageId,
                      Format(kPlaylistQuery, videoId.c_str(), fid.c_str(), pt.c_str(), ob.c_str()));
}

std::string CGetYouku::GetShowPlayUrl(const std::string& address) {
    const std::string videoId = sites::FindFirstGroup(sites::FetchPage(address, true), VideoIdPattern());
    return videoId.empty() ? std::string() : MakeResUrl(kShowPageId, "vid=" + videoId);
}

std::vector<sites::NamedPattern> CGetYouku::PagePatterns() {
    // These are addresses of the function-local statics, so they stay valid for the life of the
    // program.
    return {
        {"Album", &AlbumPattern()},
        {"Video", &VideoPattern()},
        {"List", &ListPattern()},
        {"VideoId", &VideoIdPattern()},
    };
}
