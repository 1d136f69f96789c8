#pragma once

#include <string>

// The texts of the source and type boxes that select adapters (GBK).
inline constexpr const char* kSourceYouku = "\xD3\xC5\xBF\xE1";   // 优酷
inline constexpr const char* kSource6room = "6\xB7\xBF\xBC\xE4";  // 6房间
inline constexpr const char* kSourceTudou = "\xCD\xC1\xB6\xB9";   // 土豆
inline constexpr const char* kSource56 = "56";
inline constexpr const char* kSourceAll = "\xC8\xAB\xB2\xBF";   // 全部
inline constexpr const char* kTypeAlbums = "\xD7\xA8\xBC\xAD";  // 专辑
inline constexpr const char* kTypeVideos = "\xCA\xD3\xC6\xB5";  // 视频

// Status captions of a search page run.
inline constexpr const char* kStatusSearching = "\xD5\xFD\xD4\xDA\xB2\xE9\xD5\xD2";  // 正在查找
inline constexpr const char* kStatusFinished = "\xB2\xE9\xD5\xD2\xCD\xEA\xB3\xC9";   // 查找完成

// What a search page run shows while it works. The navigation view puts it on its
// controls from the GUI thread; tests record it. Texts are GBK.
class ISearchProgress {
public:
    virtual ~ISearchProgress() = default;
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void SetFoundText(const std::string& text) = 0;
    virtual void SetBusy(bool busy) = 0;
    // The result file was replaced with more results, the run's last write included. Called
    // on a thread of the run (not always the one that called RunSearchPage).
    virtual void ResultFileReplaced() {}
    // A site failed to answer: the caption to show once the search is over, naming the
    // failed sites and why ("56 错误 403"). Not called when every site answered.
    virtual void SetFinishedText(const std::string& text) { (void)text; }
};

struct SearchPageRequest {
    std::string programDir;  // the folder holding xml\ (cache folder), trailing separator
    std::string source;
    std::string type;
    std::string keyword;
    int page = 1;
};

enum class SearchPageOutcome {
    kStoredPage,  // a finished result file was there; nothing was asked of the sites
    kSearched,    // the sites were asked and the result file written
};

// Produces one page of search results in its result file. A stored file is reused only
// when the run that wrote it finished (an interrupted run leaves its file unmarked) and
// it holds an album. Otherwise runs the adapter of the source, or all four in the order
// Youku, 6room, Tudou, 56 with their counters carried on, and writes the file a last
// time, marked as finished. The adapters' writes on the way are coalesced (see
// ResultFileWriter); every replacement is reported. Over all four sites the status shows
// each site's state (SiteStatusLine). Busy is switched on here; switching it off is the
// caller's, who knows whether other work still runs.
SearchPageOutcome RunSearchPage(const SearchPageRequest& request, ISearchProgress& progress);

// Whether the result file at path is one RunSearchPage reuses: marked finished by the run
// that wrote it, and holding an album.
bool IsFinishedStoredPage(const std::string& path);
