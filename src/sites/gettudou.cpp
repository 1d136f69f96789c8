/*
 * Searches Tudou for albums and videos, writes what it finds into the result document, and turns
 * playlist and program addresses into player addresses. Each search builds an address from the
 * keyword and page number, fetches it with FetchPageText and scans it with one of the regexes
 * below. An album search enters each new album element, reads the album's video list through
 * ParseAlbum and then leaves the element. Paging, video results and element writing are handed to
 * the sites helpers, which work on the document, file and counters the class inherits.
 */
#include "sites/gettudou.h"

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

constexpr const char* kAlbumSearch = "/psearch.do?kw=%s&page=%d";
constexpr const char* kVideoSearch = "/isearch.do?kw=%s&high=0&display=album&page=%d";
constexpr const char* kListPage = "/playlist/showItems.do?lid=%s&pn=%d";
constexpr int kPlayerPageId = 154;
constexpr int kVideoLimit = 16;
// Only a list page with exactly this many videos is followed by the next one.
constexpr int kFullListPage = 16;
// The list id is this field of the album address split at every '/'.
constexpr size_t kListIdField = 5;

// Built once, on first use, as GBK to match Tudou's GBK pages. SearchVideos keeps only its c_str()
// pointer, which stays valid because the string is static.
const std::string& NoResultText() {
    static const std::string text = platform::Utf8ToGbk("抱歉，没找到相关的视频");
    return text;
}

const boost::regex& AlbumPattern() {
    // Each pattern is compiled once, on first call, and returned by reference so PagePatterns can
    // hand out stable addresses. Groups: 1 album address, 2 title, 3 picture.
    static const boost::regex pattern(
        "<div class=\"pack pack_playlist\">.+?href=\"([^\"]+?)\" title=\"([^\"]+?)\".+?src=\"([^\"]+?)\"");
    return pattern;
}

const boost::regex& VideoPattern() {
    static const boost::regex pattern(
        "<div class=\"item\">.+?href=\"(.+?)\">.+?alt=\"([^\"]+?)\" src=\"([^\"]+?)\"/></a>");
    return pattern;
}

const boost::regex& ListPattern() {
    // This pattern holds Chinese text, so it goes through GbkPattern to match the page's GBK
    // bytes. Groups: 1 relative address, 2 picture, 3 name.
    static const boost::regex pattern = sites::GbkPattern(
        "<a href=\"([^\"]+?)\">.+?<img src=\"([^\"]+?)\" alt=\"视频_([^\"]+?)\" "
        "class=\"pack_listImg\"/></a>");
    return pattern;
}

const boost::regex& ItemIdPattern() {
    // \d* also matches no digits, so a found "iid=" can still give an empty group; callers test
    // for that.
    static const boost::regex pattern("iid=(\\d*)");
    return pattern;
}

const boost::regex& ListIdPattern() {
    static const boost::regex pattern("lid=(\\d*)");
    return pattern;
}

// Field `index` of text split at every '/'; "" when there are fewer fields.
std::string SlashField(const std::string& text, size_t index) {
    size_t start = 0;
    for (size_t field = 0; field < index; ++field) {
        const size_t slash = text.find('/', start);
        if (slash == std::string::npos) {
            return {};
        }
        start = slash + 1;
    }
    return text.substr(start, text.find('/', start) - start);
}

}  // namespace

int CGetTudou::SearchAlbums(int page) {
    const std::string address =
        kTudouSearchPrefix + Format(kAlbumSearch, UrlEncode(m_strKeyword).c_str(), page);
    int added = 0;
    for (const sites::MatchGroups& match : sites::ScanPage(FetchPageText(address), AlbumPattern())) {
        ++m_nAlbumCount;
        // With the count at 0 before, the first album gets aid "2". Entering the element first
        // puts ParseAlbum's videos inside it; leaving it afterwards makes the next album a
        // sibling.
        sites::AddAndEnterChild(*m_pXml, "album",
                                {{"aid", std::to_string(m_nAlbumCount + 1)},
                                 {"url", match[1]},
                                 {"name", sites::DecodeHtmlEntities(match[2])},
                                 {"pic", match[3]}});
        ParseAlbum(match[1]);
        m_pXml->LeaveElement();
        ++added;
    }
    return added > 0 ? 1 : 0;
}

void CGetTudou::ParseAlbum(const std::string& address) {
    const std::string listId = SlashField(address, kListIdField);
    sites::AlbumListPaging paging;
    paging.pageAddress = [&listId](int listPage) {
        return kTudouSitePrefix + Format(kListPage, listId.c_str(), listPage);
    };
    paging.readPage = [](const std::string& pageAddress) {
        std::vector<sites::Attributes> videos;
        for (const auto& match : sites::ScanPage(FetchPageText(pageAddress), ListPattern())) {
            // List pages give relative addresses, so the site prefix goes in front.
            videos.push_back({{"url", kTudouSitePrefix + match[1]}, {"pic", match[2]}, {"name", sites::DecodeHtmlEntities(match[3])}});
        }
        return videos;
    };
    // Only a page of exactly 16 videos leads to the next page; any other count ends the list.
    paging.readsOn = [](int videosOnPage) { return videosOnPage == kFullListPage; };
    sites::ReadAlbumList(*m_pXml, m_strFile, paging);
}

int CGetTudou::SearchVideos(int page) {
    sites::VideoSearchPage search;
    search.address = kTudouSearchPrefix + Format(kVideoSearch, UrlEncode(m_strKeyword).c_str(), page);
    search.text = FetchPageText(search.address);
    search.noResultText = NoResultText().c_str();
    search.albumId = "1";
    search.limit = kVideoLimit;
    search.pattern = &VideoPattern();
    search.videoAttributes = [](const sites::MatchGroups& match) -> sites::Attributes {
        return {{"type", "video"}, {"url", match[1]}, {"name", sites::DecodeHtmlEntities(match[2])}, {"pic", match[3]}};
    };
    return sites::AddVideoSearchResults(*m_pXml, m_strKeyword, m_nVideoCount, search);
}

std::string CGetTudou::GetPlaylistPlayUrl(const std::string& address) {
    const std::string itemId = sites::FindFirstGroup(address, ItemIdPattern());
    const std::string listId = sites::FindFirstGroup(address, ListIdPattern());
    if (itemId.empty() || listId.empty()) {
        return {};
    }
    return MakeResUrl(kPlayerPageId, "&iid=" + itemId + "&lid=" + listId);
}

std::string CGetTudou::GetProgramPlayUrl(const std::string& address) {
    // This one fetches the page and takes its first iid, sending lid as 0. A failed fetch gives
    // empty text and so "".
    const std::string itemId = sites::FindFirstGroup(FetchPageText(address), ItemIdPattern());
    return itemId.empty() ? std::string() : MakeResUrl(kPlayerPageId, "&lid=0&iid=" + itemId);
}

std::vector<sites::NamedPattern> CGetTudou::PagePatterns() {
    return {
        {"Album", &AlbumPattern()},   {"Video", &VideoPattern()},   {"List", &ListPattern()},
        {"ItemId", &ItemIdPattern()}, {"ListId", &ListIdPattern()},
    };
}
