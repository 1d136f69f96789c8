#include "sites/searchrun.h"

#include <tuple>

#include "platform/internet.h"
#include "sites/get56.h"
#include "sites/get6room.h"
#include "sites/gettudou.h"
#include "sites/getyouku.h"
#include "sites/lwbase.h"
#include "sites/resultdoc.h"
#include "sites/resultpath.h"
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

// Searches with each adapter in turn, handing the counter the search raises from each to
// the next.
template <class... Adapters>
void SearchInTurn(bool albums, int page, Adapters&... adapters) {
    bool first = true;
    int albumCount = 0;
    int videoCount = 0;
    auto search = [&](auto& adapter) {
        if (albums) {
            if (!first) adapter.m_nAlbumCount = albumCount;
            adapter.SearchAlbums(page);
            albumCount = adapter.m_nAlbumCount;
        } else {
            if (!first) adapter.m_nVideoCount = videoCount;
            adapter.SearchVideos(page);
            videoCount = adapter.m_nVideoCount;
        }
        first = false;
    };
    (search(adapters), ...);
}

template <class... Adapters>
void PrepareAll(CMarkup& xml, const std::string& path, const std::string& keyword, Adapters&... adapters) {
    ((adapters.m_pXml = &xml, adapters.m_strFile = path, adapters.m_strKeyword = keyword), ...);
}

template <class... Adapters>
void RunAdapters(const SearchPageRequest& request, CMarkup& xml, const std::string& path) {
    const bool albums = request.type == kTypeAlbums;
    if (!albums && request.type != kTypeVideos) {
        return;
    }
    std::tuple<Adapters...> adapters;
    std::apply(
        [&](auto&... each) {
            PrepareAll(xml, path, request.keyword, each...);
            SearchInTurn(albums, request.page, each...);
        },
        adapters);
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
    if (source == kSourceYouku) {
        RunAdapters<CGetYouku>(request, xml, path);
    } else if (source == kSource6room) {
        RunAdapters<CGet6room>(request, xml, path);
    } else if (source == kSourceTudou) {
        RunAdapters<CGetTudou>(request, xml, path);
    } else if (source == kSource56) {
        RunAdapters<CGet56>(request, xml, path);
    } else if (source == kSourceAll) {
        RunAdapters<CGetYouku, CGet6room, CGetTudou, CGet56>(request, xml, path);
    }

    // A run cut short by closing asked the remaining sites nothing, and a site that failed
    // to answer gave nothing: neither is a page to keep.
    if (!platform::RequestsCancelled() && FailedPageFetchesOnThisThread() == failedBefore) {
        xml.SetAttribute(kFinishedAttribute, "1");
    }
    sites::WriteResultFile(path, xml);
    return SearchPageOutcome::kSearched;
}
