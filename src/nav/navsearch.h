#pragma once

#include "nav/resultloader.h"
#include "nav/searchsettings.h"
#include "nav/workerset.h"
#include "platform/folders.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

class INavServices;
class INavTree;
class ISearchProgress;
class ServerClient;
struct NavActivity;

// One page of a search on a worker thread, into the page's result file (ResultFilePath): a
// finished stored file that holds albums is used as it is, otherwise the sites of the source
// are asked and the file written. It shows its progress, and tells of every replacement of
// the file, through progress.
using SearchPageRun = std::function<void(const SearchQuery& query, ISearchProgress& progress)>;

// The keyword search of the navigation pane: the search command, paging, the runner
// threads, the incremental loading of the result file into the search tree (timer 1),
// the settings and the keyword history. Called on the GUI thread; the runners share
// only the thread counter and the services with it.
class NavSearch {
public:
    NavSearch(platform::ProgramFolders folders, ServerClient& server, INavServices& services, NavActivity& activity,
              SearchPageRun run);
    // Waits for the runners.
    ~NavSearch();
    NavSearch(const NavSearch&) = delete;
    NavSearch& operator=(const NavSearch&) = delete;

    // Start-up: the stored keyword, source and type into the boxes and the history into
    // the keyword box's list. The stored keyword is not taken as the current search, so
    // searching it again runs.
    void LoadSettingsAndHistory();
    // The search command with the texts of the three boxes (the view has already shown the
    // search tab). False when nothing was started: an empty keyword, or the same search as
    // the current one while it runs or once its page is finished.
    bool Search(const SearchQuery& boxes, INavTree& searchTree);
    void PrevPage(INavTree& searchTree);
    void NextPage(INavTree& searchTree);
    // Timer 1: loads while runners are busy; when none is left, the last loading, the status
    // "查找完成" (or the sites that failed), the busy animation hidden, the timer stopped and
    // the cache emptied.
    void OnTimer(INavTree& searchTree);
    // What the view calls on the GUI thread after INavServices::SearchResultsChanged: a
    // runner replaced the result file or ended, so the tree shows it now; the same work as
    // a tick of timer 1, which stays only as a fallback.
    void OnResultsChanged(INavTree& searchTree);
    // Period of timer 1 (2000 ms unless changed; tests make it long to see that the tree
    // fills without it).
    void SetFallbackPollMs(int periodMs) { m_pollMs = periodMs; }
    // LoadSearchResults: adds what is new in the current page's result file. A call while
    // another runs returns at once.
    void LoadResults(INavTree& searchTree);

    // The search shown, as a copy (a play request takes it along).
    SearchQuery Current() const;
    std::string CurrentResultPath() const;
    int RunningSearches() const;
    // Waits for every runner and keyword report (the window is closing).
    void JoinRunners();

private:
    class RunnerProgress;
    void ShowPage(int page, INavTree& searchTree);
    void StartRunner(const SearchQuery& query);
    // Any thread: asks the view for OnResultsChanged, once until it has come.
    void ResultsChanged();
    void NoteFinishedCaption(const SearchQuery& query, const std::string& caption);

    const platform::ProgramFolders m_folders;
    ServerClient& m_server;
    INavServices& m_services;
    NavActivity& m_activity;
    const SearchPageRun m_run;

    mutable std::mutex m_stateMutex;
    SearchQuery m_current;  // page 0 until the first search
    std::string m_finishedCaption;  // of the current page: names failed sites; "" when none failed
    std::atomic<bool> m_loadingResults{false};
    std::atomic<bool> m_changeQueued{false};
    int m_pollMs = 2000;
    ResultLoader m_loader;
    // Last members: their destructors join the workers before anything they use goes away.
    WorkerSet m_reports;  // the keyword reports
    WorkerSet m_runners;
};
