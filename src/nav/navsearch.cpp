/*
 * Runs the navigation pane's keyword search. Search, PrevPage and NextPage set the current query
 * under m_stateMutex, clear the tree through ShowPage, start timer 1 and launch a runner thread
 * that calls the page run with a RunnerProgress. Runners report from their own thread through the
 * services, and a replaced file or an ended runner asks the view to call OnResultsChanged on the
 * GUI thread. OnTimer and OnResultsChanged load the current page's result file into the tree. Once
 * no runner is left, they show the finished caption, stop the timer and empty the cache.
 */
#include "nav/navsearch.h"

#include "nav/navactivity.h"
#include "nav/navservices.h"
#include "nav/navtexts.h"
#include "nav/navtree.h"
#include "nav/programfolders.h"
#include "nav/resultfile.h"
#include "nav/searchhistory.h"
#include "nav/serverclient.h"
#include "sites/resultpath.h"
#include "sites/searchrun.h"

// What a runner shows goes to the services; replacements of the result file and the
// captions naming failed sites go to the search.
class NavSearch::RunnerProgress final : public ISearchProgress {
public:
    // The runner's own query is kept so that its finished caption can be matched against the
    // search shown when it arrives, possibly after the user has paged away.
    RunnerProgress(NavSearch& search, SearchQuery query) : m_search(search), m_query(std::move(query)) {}
    void SetStatusText(const std::string& text) override { m_search.m_services.SetStatusCaption(text); }
    void SetFoundText(const std::string& text) override { m_search.m_services.SetFoundLabel(text); }
    void SetBusy(bool busy) override { m_search.m_services.ShowBusyAnimation(busy); }
    void ResultFileReplaced() override { m_search.ResultsChanged(); }
    void SetFinishedText(const std::string& text) override { m_search.NoteFinishedCaption(m_query, text); }

private:
    NavSearch& m_search;
    const SearchQuery m_query;
};

NavSearch::NavSearch(platform::ProgramFolders folders, ServerClient& server, INavServices& services,
                     NavActivity& activity, SearchPageRun run)
    : m_folders(std::move(folders)),
      m_server(server),
      m_services(services),
      m_activity(activity),
      m_run(std::move(run)) {
    // Page 0 stands for "no search yet"; ShowPage sets 1 or more.
    m_current.page = 0;
}

// Joining here keeps runner threads from calling into this object after it is gone.
NavSearch::~NavSearch() { JoinRunners(); }

void NavSearch::LoadSettingsAndHistory() {
    SearchQuery stored = ReadSearchSettings(UserIniPath(m_folders));
    m_services.SetSearchBoxes(stored.keyword, stored.source, stored.type);
    {
        std::lock_guard lock(m_stateMutex);
        m_current.keyword.clear();
        m_current.source = stored.source;
        m_current.type = stored.type;
    }
    for (const std::string& keyword : LoadSearchHistory(SearchHistoryPath(m_folders)))
        m_services.AppendKeywordToList(keyword);
}

bool NavSearch::Search(const SearchQuery& boxes, INavTree& searchTree) {
    SearchQuery current = Current();
    // For example, the same three boxes with no runner left and a finished stored file for the
    // page returns false. With a runner still busy it also returns false.
    if (boxes.keyword == current.keyword && boxes.source == current.source && boxes.type == current.type) {
        // The same search again is ignored while it runs or once its page is finished; a
        // page left unfinished (a site did not answer, the disk was full) is asked for again.
        if (m_activity.searchThreads > 0 || IsFinishedStoredPage(CurrentResultPath())) return false;
    }
    // Checked after the repeat test, so an empty keyword is refused either way.
    if (boxes.keyword.empty()) return false;

    WriteSearchSettings(UserIniPath(m_folders), boxes);
    // A new search always starts on page 1, which has no previous page.
    m_services.EnablePrevPage(false);
    m_services.EnableNextPage(true);
    {
        std::lock_guard lock(m_stateMutex);
        m_current.keyword = boxes.keyword;
        m_current.source = boxes.source;
        m_current.type = boxes.type;
    }
    // ShowPage comes before StartRunner(Current()) so the runner copies page 1 and not the old
    // page.
    ShowPage(1, searchTree);
    m_services.StartTimer(NavTimer::Search, m_pollMs);
    StartRunner(Current());

    // The reply is dropped, so nothing waits for it: a slow server must not hold the window.
    m_reports.Start([this, keyword = boxes.keyword, source = boxes.source] { m_server.ReportKeyword(keyword, source); });
    if (UpdateSearchHistory(SearchHistoryPath(m_folders), boxes.keyword) == HistoryUpdate::Appended)
        m_services.AppendKeywordToList(boxes.keyword);
    return true;
}

void NavSearch::PrevPage(INavTree& searchTree) {
    SearchQuery current = Current();
    if (current.keyword.empty() || current.page <= 1) return;
    // From page 3 to 2 the button stays enabled; from 2 to 1 it is disabled.
    if (current.page - 1 == 1) m_services.EnablePrevPage(false);
    ShowPage(current.page - 1, searchTree);
    // A busy runner already has the timer running, so it is started only when none runs.
    if (m_activity.searchThreads == 0) m_services.StartTimer(NavTimer::Search, m_pollMs);
    StartRunner(Current());
}

void NavSearch::NextPage(INavTree& searchTree) {
    SearchQuery current = Current();
    if (current.keyword.empty()) return;
    m_services.EnablePrevPage(true);
    ShowPage(current.page + 1, searchTree);
    if (m_activity.searchThreads == 0) m_services.StartTimer(NavTimer::Search, m_pollMs);
    StartRunner(Current());
}

void NavSearch::OnTimer(INavTree& searchTree) {
    if (m_activity.searchThreads > 0) {
        LoadResults(searchTree);
        return;
    }
    std::string caption;
    {
        std::lock_guard lock(m_stateMutex);
        // An empty caption means no site failed, so the plain finished text is shown.
        caption = m_finishedCaption.empty() ? std::string(kStatusFinished) : m_finishedCaption;
    }
    m_services.SetStatusCaption(caption);
    m_services.ShowBusyAnimation(false);
    m_services.StopTimer(NavTimer::Search);
    // Emptied only once every runner has ended, so no runner is still using the cache.
    EmptyCacheFolder(m_folders, "cache");
    // This last load picks up whatever the final runner wrote after the previous tick.
    LoadResults(searchTree);
}

void NavSearch::OnResultsChanged(INavTree& searchTree) {
    m_changeQueued = false;  // a replacement from now on asks again
    OnTimer(searchTree);
}

void NavSearch::ResultsChanged() {
    // Only the first of several replacements asks the view; OnResultsChanged clears the flag, so
    // later replacements ask again.
    if (!m_changeQueued.exchange(true)) m_services.SearchResultsChanged();
}

void NavSearch::NoteFinishedCaption(const SearchQuery& query, const std::string& caption) {
    std::lock_guard lock(m_stateMutex);
    // The page is compared too: a page 2 runner still finishing after paging to 3 cannot set page
    // 3's caption.
    if (query.keyword == m_current.keyword && query.source == m_current.source && query.type == m_current.type &&
        query.page == m_current.page)
        m_finishedCaption = caption;
}

void NavSearch::LoadResults(INavTree& searchTree) {
    // A load already under way makes this call return without touching the tree.
    if (m_loadingResults.exchange(true)) return;
    // When the file yields nothing, the tree and the found label stay as they were.
    if (auto albums = ReadResultFile(CurrentResultPath())) {
        m_loader.Load(*albums, searchTree);
        m_services.SetFoundLabel(navtext::kFoundVideos + std::to_string(m_loader.FoundVideos()));
    }
    m_loadingResults = false;
}

SearchQuery NavSearch::Current() const {
    std::lock_guard lock(m_stateMutex);
    return m_current;
}

std::string NavSearch::CurrentResultPath() const {
    SearchQuery current = Current();
    return ResultFilePath(m_folders.cache, current.source, current.type, current.keyword, current.page);
}

int NavSearch::RunningSearches() const { return m_activity.searchThreads; }

void NavSearch::JoinRunners() {
    m_runners.JoinAll();
    m_reports.JoinAll();
}

void NavSearch::ShowPage(int page, INavTree& searchTree) {
    // The loader is reset together with the tree so that its state matches the emptied tree.
    searchTree.DeleteAllItemsAndRecords();
    m_loader.Reset();
    {
        std::lock_guard lock(m_stateMutex);
        m_current.page = page;
        // The old page's failed-site caption does not apply to the new page.
        m_finishedCaption.clear();
    }
    m_services.SetPageLabel(std::to_string(page));
}

void NavSearch::StartRunner(const SearchQuery& query) {
    // Counted on the GUI thread before the thread starts, so OnTimer cannot see zero in between
    // and end the search early.
    ++m_activity.searchThreads;
    m_runners.Start([this, query] {
        RunnerProgress progress(*this, query);
        m_run(query, progress);
        // The animation is hidden only by the last runner to end, and only if no list update also
        // shows it.
        if (--m_activity.searchThreads == 0 && !m_activity.updatingList) m_services.ShowBusyAnimation(false);
        // The end of the search shows at once, not at the next tick: asked for whether or
        // not a reading is still queued, since that reading may have found this runner busy.
        m_changeQueued = true;
        m_services.SearchResultsChanged();
    });
}
