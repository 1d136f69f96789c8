#include "sites/searchrun.h"

#include <string_view>
#include <tuple>
#include <vector>

#include "platform/internet.h"
#include "sites/get56.h"
#include "sites/get6room.h"
#include "sites/gettudou.h"
#include "sites/getyouku.h"
#include "sites/lwbase.h"
#include "sites/resultdoc.h"
#include "sites/resultfilewriter.h"
#include "sites/resultpath.h"
#include "sites/sitestatus.h"
#include "xml/markup.h"

namespace {

// Set on the root element by the last write of a run, so that a file left by a run cut
// short is never taken for a stored page. Readers of result files pass over it.
constexpr const char* kFinishedAttribute = "complete";

}  // namespace

bool IsFinishedStoredPage(const std::string& path) {
    CMarkup stored;
    return stored.LoadFile(path) && stored.FindChildElement("album") &&
           stored.GetAttribute(kFinishedAttribute) == "1";
}

namespace {

// Videos in a result document: its text holds "<video" only as the start of a video
// element, since attribute values escape '<'.
int CountVideos(const CMarkup& xml) {
    static constexpr std::string_view kVideoTag = "<video";
    const std::string& text = xml.GetDocument();
    int videos = 0;
    for (std::size_t at = text.find(kVideoTag); at != std::string::npos; at = text.find(kVideoTag, at + 1)) {
        const char after = at + kVideoTag.size() < text.size() ? text[at + kVideoTag.size()] : '\0';
        if (after == ' ' || after == '/' || after == '>') ++videos;
    }
    return videos;
}

// What a run keeps while its sites are asked one after the other.
struct SiteRun {
    CMarkup& xml;
    ISearchProgress& progress;
    sites::ResultFileWriter& writer;
    SiteStatusLine status;
    bool showStatus = false;  // several sites: the status line shows each one's state
};

// Asks one adapter, handing it the counter the previous one raised; the site's state goes
// into the status line, and its results into the file before the next site is asked.
template <class Adapter>
void SearchSite(SiteRun& run, std::size_t site, std::size_t sites, bool albums, int page, Adapter& adapter,
                int& albumCount, int& videoCount) {
    const bool first = site == 0;
    run.status.Answering(site);
    if (run.showStatus) run.progress.SetStatusText(run.status.Text());
    const unsigned failedBefore = FailedPageFetchesOnThisThread();
    const int videosBefore = CountVideos(run.xml);
    if (albums) {
        if (!first) adapter.m_nAlbumCount = albumCount;
        adapter.SearchAlbums(page);
        albumCount = adapter.m_nAlbumCount;
    } else {
        if (!first) adapter.m_nVideoCount = videoCount;
        adapter.SearchVideos(page);
        videoCount = adapter.m_nVideoCount;
    }
    const int videos = CountVideos(run.xml) - videosBefore;
    if (FailedPageFetchesOnThisThread() != failedBefore) {
        run.status.Failed(site, videos, LastPageFetchFailureOnThisThread());
    } else {
        run.status.Done(site, videos);
    }
    if (run.showStatus) run.progress.SetStatusText(run.status.Text());
    // The run's last write follows the last site at once.
    if (site + 1 < sites) run.writer.Flush();
}

template <class... Adapters>
void PrepareAll(CMarkup& xml, const std::string& path, const std::string& keyword, Adapters&... adapters) {
    ((adapters.m_pXml = &xml, adapters.m_strFile = path, adapters.m_strKeyword = keyword), ...);
}

template <class... Adapters>
void RunAdapters(const SearchPageRequest& request, SiteRun& run, const std::string& path) {
    const bool albums = request.type == kTypeAlbums;
    if (!albums && request.type != kTypeVideos) {
        return;
    }
    run.showStatus = sizeof...(Adapters) > 1;
    std::tuple<Adapters...> adapters;
    std::apply(
        [&](auto&... each) {
            PrepareAll(run.xml, path, request.keyword, each...);
            std::size_t site = 0;
            int albumCount = 0;
            int videoCount = 0;
            ((SearchSite(run, site, sizeof...(Adapters), albums, request.page, each, albumCount, videoCount),
              ++site),
             ...);
        },
        adapters);
}

// The sites of a source, asked in turn; the failed ones named for the end of the search.
template <class... Adapters>
void RunSites(const SearchPageRequest& request, CMarkup& xml, const std::string& path, ISearchProgress& progress,
              sites::ResultFileWriter& writer, std::vector<std::string> siteNames) {
    SiteRun run{xml, progress, writer, SiteStatusLine(std::move(siteNames))};
    RunAdapters<Adapters...>(request, run, path);
    if (run.status.AnyFailed()) progress.SetFinishedText(run.status.FailedText());
}

}  // namespace

SearchPageOutcome RunSearchPage(const SearchPageRequest& request, ISearchProgress& progress) {
    const std::string path =
        ResultFilePath(request.programDir, request.source, request.type, request.keyword, request.page);
    if (IsFinishedStoredPage(path)) {
        progress.SetStatusText(kStatusFinished);
        return SearchPageOutcome::kStoredPage;
    }

    const unsigned failedBefore = FailedPageFetchesOnThisThread();
    CMarkup xml;
    xml.SetDocument("");
    progress.SetBusy(true);
    xml.AddElement("root");
    progress.SetStatusText(kStatusSearching);
    progress.SetFoundText("");

    const std::string& source = request.source;
    {
        sites::ResultFileWriter writer(path, [&progress] { progress.ResultFileReplaced(); });
        if (source == kSourceYouku) {
            RunSites<CGetYouku>(request, xml, path, progress, writer, {kSourceYouku});
        } else if (source == kSource6room) {
            RunSites<CGet6room>(request, xml, path, progress, writer, {kSource6room});
        } else if (source == kSourceTudou) {
            RunSites<CGetTudou>(request, xml, path, progress, writer, {kSourceTudou});
        } else if (source == kSource56) {
            RunSites<CGet56>(request, xml, path, progress, writer, {kSource56});
        } else if (source == kSourceAll) {
            RunSites<CGetYouku, CGet6room, CGetTudou, CGet56>(request, xml, path, progress, writer,
                                                               {kSourceYouku, kSource6room, kSourceTudou, kSource56});
        }
    }

    // A run cut short by closing asked the remaining sites nothing, and a site that failed
    // to answer gave nothing: neither is a page to keep.
    if (!platform::RequestsCancelled() && FailedPageFetchesOnThisThread() == failedBefore) {
        xml.SetAttribute(kFinishedAttribute, "1");
    }
    if (sites::WriteResultFile(path, xml)) progress.ResultFileReplaced();
    return SearchPageOutcome::kSearched;
}
