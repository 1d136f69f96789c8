#pragma once

#include "nav/navservices.h"
#include "nav/navtree.h"
#include "nav/servertransport.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace navtest {

// A tree of plain nodes; handles are 1-based node numbers.
class FakeTree : public INavTree {
public:
    TreeItemHandle InsertItem(TreeItemHandle parent, const std::string& text) override;
    void ExpandItem(TreeItemHandle item) override;
    void DeleteAllItemsAndRecords() override;
    NavTreeModel& Records() override { return m_records; }
    void BeginChanges() override;
    void EndChanges() override;

    // One line per node in tree order, indented by two spaces per level, expanded albums
    // marked with a '+' in front of the text.
    std::string Outline() const;
    std::vector<std::string> ChildTexts(TreeItemHandle parent) const;
    std::size_t NodeCount() const { return m_nodes.size(); }
    int Clears() const { return m_clears; }
    // Outermost BeginChanges calls so far; changes (inserts, expands, clears) made while no
    // BeginChanges was open; BeginChanges calls not ended yet.
    int HeldRuns() const { return m_heldRuns; }
    int ChangesNotHeld() const { return m_changesNotHeld; }
    int OpenHolds() const { return m_holds; }

private:
    void Changed() { m_changesNotHeld += m_holds == 0; }
    struct Node {
        TreeItemHandle parent;
        std::string text;
        bool expanded = false;
    };
    void OutlineOf(TreeItemHandle parent, int depth, std::string& out) const;

    std::vector<Node> m_nodes;
    NavTreeModel m_records;
    int m_clears = 0;
    int m_holds = 0;
    int m_heldRuns = 0;
    int m_changesNotHeld = 0;
};

// Records every call as one line "what:argument" in call order; safe on several threads.
class RecordingServices : public INavServices {
public:
    void SetStatusCaption(const std::string& text) override { Log("status", text); }
    void SetFoundLabel(const std::string& text) override { Log("found", text); }
    void ShowBusyAnimation(bool show) override { Log("busy", show ? "show" : "hide"); }
    void ShowPlayerPage() override { Log("playerpage", ""); }
    void SetPlayerTabText(const std::string& text) override { Log("tab", text); }
    // Counted, not logged: how often it comes depends on the runners' timing.
    void SearchResultsChanged() override { ++m_resultsChanges; }
    int ResultsChanges() const { return m_resultsChanges; }
    void StartTimer(NavTimer timer, int periodMs) override;
    void StopTimer(NavTimer timer) override;
    void SetPageLabel(const std::string& text) override { Log("page", text); }
    void EnablePrevPage(bool enable) override { Log("prev", enable ? "on" : "off"); }
    void EnableNextPage(bool enable) override { Log("next", enable ? "on" : "off"); }
    void SetSearchBoxes(const std::string& keyword, const std::string& source,
                        const std::string& type) override;
    void AppendKeywordToList(const std::string& keyword) override { Log("list", keyword); }
    void NavigatePlayer(const std::string& address) override { Log("player", address); }
    void NavigatePreview(const std::string& address) override { Log("preview", address); }
    void ShowMessage(const std::string& text) override { Log("message", text); }
    void OpenInBrowser(const std::string& address) override { Log("open", address); }

    std::vector<std::string> Calls() const;
    // Arguments of the calls named what, in order.
    std::vector<std::string> Calls(const std::string& what) const;
    bool TimerRunning(NavTimer timer) const;
    void Clear();

private:
    void Log(const std::string& what, const std::string& argument);

    std::atomic<int> m_resultsChanges{0};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
    std::set<NavTimer> m_timers;
};

// Answers from tables and records every address; safe on several threads. Download writes
// the table's body to the path as it is (without creating folders); an address missing from
// the download table fails and leaves the file alone, as an unreachable server does.
class FakeTransport : public IServerTransport {
public:
    std::string Fetch(const std::string& address) override;
    // Good when a reply was set for the address, whatever it says.
    ServerAnswer FetchAnswer(const std::string& address) override;
    bool Download(const std::string& address, const std::string& path) override;

    void SetReply(const std::string& address, const std::string& reply);
    void SetBody(const std::string& address, const std::string& body);
    // Called with the address before each request is answered (to hold a request).
    void OnRequest(std::function<void(const std::string&)> hook);
    std::vector<std::string> Requests() const;

private:
    // Logs the request and lets the hook hold it.
    void Record(const std::string& address);

    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_replies;
    std::map<std::string, std::string> m_bodies;
    std::vector<std::string> m_requests;
    std::function<void(const std::string&)> m_hook;
};

// A gate a worker waits at until the test opens it.
class Gate {
public:
    void Open();
    void Wait();
    // True once a worker is waiting at the gate, within a few seconds.
    bool AwaitWaiter();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    int m_waiters = 0;
};

// Repeats check until it holds or a few seconds have passed; its last answer.
bool Eventually(const std::function<bool()>& check);

}  // namespace navtest
