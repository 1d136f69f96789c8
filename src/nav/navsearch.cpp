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

namespace {

constexpr int kResultPollMs = 2000;

}  // namespace

NavSearch::NavSearch(std::string programDir, ServerClient& server, INavServices& services,
                     NavActivity& activity, SearchPageRun run)
    : m_programDir(std::move(programDir)),
      m_server(server),
      m_services(services),
      m_activity(activity),
      m_run(std::move(run)) {
    m_current.page = 0;
}

NavSearch::~NavSearch() { JoinRunners(); }

void NavSearch::LoadSettingsAndHistory() {
    SearchQuery stored = ReadSearchSettings(UserIniPath(m_programDir));
    m_services.SetSearchBoxes(stored.keyword, stored.source, stored.type);
    {
        std::lock_guard lock(m_stateMutex);
        m_current.keyword.clear();
        m_current.source = stored.source;
        m_current.type = stored.type;
    }
    for (const std::string& keyword : LoadSearchHistory(SearchHistoryPath(m_programDir)))
        m_services.AppendKeywordToList(keyword);
}

bool NavSearch::Search(const SearchQuery& boxes, INavTree& searchTree) {
    SearchQuery current = Current();
    if (boxes.keyword == current.keyword && boxes.source == current.source && boxes.type == current.type) {
        // The same search again is ignored while it runs or once its page is finished; a
        // page left unfinished (a site did not answer, the disk was full) is asked for again.
        if (m_activity.searchThreads > 0 || IsFinishedStoredPage(CurrentResultPath())) return false;
    }
    if (boxes.keyword.empty()) return false;

    WriteSearchSettings(UserIniPath(m_programDir), boxes);
    m_services.EnablePrevPage(false);
    m_services.EnableNextPage(true);
    {
        std::lock_guard lock(m_stateMutex);
        m_current.keyword = boxes.keyword;
        m_current.source = boxes.source;
        m_current.type = boxes.type;
    }
    ShowPage(1, searchTree);
    m_services.StartTimer(NavTimer::Search, kResultPollMs);
    StartRunner(Current());

    // The reply is dropped, so nothing waits for it: a slow server must not hold the window.
    m_reports.Start([this, keyword = boxes.keyword, source = boxes.source] { m_server.ReportKeyword(keyword, source); });
    if (UpdateSearchHistory(SearchHistoryPath(m_programDir), boxes.keyword) == HistoryUpdate::Appended)
        m_services.AppendKeywordToList(boxes.keyword);
    return true;
}

void NavSearch::PrevPage(INavTree& searchTree) {
    SearchQuery current = Current();
    if (current.keyword.empty() || current.page <= 1) return;
    if (current.page - 1 == 1) m_services.EnablePrevPage(false);
    ShowPage(current.page - 1, searchTree);
    if (m_activity.searchThreads == 0) m_services.StartTimer(NavTimer::Search, kResultPollMs);
    StartRunner(Current());
}

void NavSearch::NextPage(INavTree& searchTree) {
    SearchQuery current = Current();
    if (current.keyword.empty()) return;
    m_services.EnablePrevPage(true);
    ShowPage(current.page + 1, searchTree);
    if (m_activity.searchThreads == 0) m_services.StartTimer(NavTimer::Search, kResultPollMs);
    StartRunner(Current());
}

void NavSearch::OnTimer(INavTree& searchTree) {
    if (m_activity.searchThreads > 0) {
        LoadResults(searchTree);
        return;
    }
    m_services.SetStatusCaption(kStatusFinished);
    m_services.ShowBusyAnimation(false);
    m_services.StopTimer(NavTimer::Search);
    EmptyProgramFolder(m_programDir, "cache");
    LoadResults(searchTree);
}

void NavSearch::LoadResults(INavTree& searchTree) {
    if (m_loadingResults.exchange(true)) return;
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
    return ResultFilePath(m_programDir, current.source, current.type, current.keyword, current.page);
}

int NavSearch::RunningSearches() const { return m_activity.searchThreads; }

void NavSearch::JoinRunners() {
    m_runners.JoinAll();
    m_reports.JoinAll();
}

void NavSearch::ShowPage(int page, INavTree& searchTree) {
    searchTree.DeleteAllItemsAndRecords();
    m_loader.Reset();
    {
        std::lock_guard lock(m_stateMutex);
        m_current.page = page;
    }
    m_services.SetPageLabel(std::to_string(page));
}

void NavSearch::StartRunner(const SearchQuery& query) {
    ++m_activity.searchThreads;
    m_runners.Start([this, query] {
        m_run(query);
        if (--m_activity.searchThreads == 0 && !m_activity.updatingList) m_services.ShowBusyAnimation(false);
    });
}
