/*
 * Test doubles for the navigation code: a tree kept as a flat node vector that counts how its
 * changes are grouped, a services recorder that turns each call into a "what:argument" line, a
 * transport that answers from address tables, and a gate and polling helper for tests whose
 * workers run on other threads. Tree handles are vector positions plus one, so 0 is the root and
 * the first node inserted is 1. The recorder, transport and gate guard their state with a mutex;
 * the tree has no lock.
 */
#include "navfakes.h"

#include "platform/paths.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace navtest {

TreeItemHandle FakeTree::InsertItem(TreeItemHandle parent, const std::string& text) {
    Changed();
    m_nodes.push_back({parent, text});
    // The size after the push is the new node's 1-based handle; handles stay stable until
    // DeleteAllItemsAndRecords empties the vector.
    return m_nodes.size();
}

void FakeTree::ExpandItem(TreeItemHandle item) {
    Changed();
    // Handles outside 1..size, the root 0 included, are ignored.
    if (item >= 1 && item <= m_nodes.size()) m_nodes[item - 1].expanded = true;
}

void FakeTree::DeleteAllItemsAndRecords() {
    Changed();
    m_records.Clear();
    m_nodes.clear();
    ++m_clears;
}

void FakeTree::BeginChanges() {
    // Only the outermost call adds a run: Begin, Begin, End, End, Begin gives HeldRuns 2 and
    // OpenHolds 1.
    m_heldRuns += m_holds == 0;
    ++m_holds;
}

void FakeTree::EndChanges() { --m_holds; }

std::string FakeTree::Outline() const {
    std::string out;
    OutlineOf(0, 0, out);
    return out;
}

// Each level rescans every node, so children come out in insertion order; node i has handle i+1,
// which is why the recursion passes i+1. An expanded A with child B gives "+A\n  B\n".
void FakeTree::OutlineOf(TreeItemHandle parent, int depth, std::string& out) const {
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        if (m_nodes[i].parent != parent) continue;
        out += std::string(2 * depth, ' ') + (m_nodes[i].expanded ? "+" : "") + m_nodes[i].text + "\n";
        OutlineOf(i + 1, depth + 1, out);
    }
}

std::vector<std::string> FakeTree::ChildTexts(TreeItemHandle parent) const {
    std::vector<std::string> texts;
    for (const Node& node : m_nodes)
        if (node.parent == parent) texts.push_back(node.text);
    return texts;
}

void RecordingServices::StartTimer(NavTimer timer, int periodMs) {
    // Log takes m_mutex itself, so it runs before the lock_guard; calling it inside would deadlock
    // on this non-recursive mutex.
    Log("starttimer", std::to_string(static_cast<int>(timer)) + "/" + std::to_string(periodMs));
    std::lock_guard lock(m_mutex);
    m_timers.insert(timer);
}

void RecordingServices::StopTimer(NavTimer timer) {
    Log("stoptimer", std::to_string(static_cast<int>(timer)));
    std::lock_guard lock(m_mutex);
    m_timers.erase(timer);
}

void RecordingServices::SetSearchBoxes(const std::string& keyword, const std::string& source,
                                       const std::string& type) {
    Log("boxes", keyword + "|" + source + "|" + type);
}

std::vector<std::string> RecordingServices::Calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

// The colon in the prefix keeps Calls("prev") from matching "preview:..." lines; "tab:Title"
// yields "Title".
std::vector<std::string> RecordingServices::Calls(const std::string& what) const {
    std::vector<std::string> arguments;
    std::string prefix = what + ":";
    for (const std::string& call : Calls())
        if (call.compare(0, prefix.size(), prefix) == 0) arguments.push_back(call.substr(prefix.size()));
    return arguments;
}

bool RecordingServices::TimerRunning(NavTimer timer) const {
    std::lock_guard lock(m_mutex);
    return m_timers.count(timer) != 0;
}

// Only the call log is emptied; running timers and the results counter are kept.
void RecordingServices::Clear() {
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

void RecordingServices::Log(const std::string& what, const std::string& argument) {
    std::lock_guard lock(m_mutex);
    m_calls.push_back(what + ":" + argument);
}

void FakeTransport::Record(const std::string& address) {
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(address);
        hook = m_hook;
    }
    // The hook is copied under the lock and called after it is released, so a hook that blocks,
    // such as one in Gate::Wait, does not stop other threads recording or setting replies.
    if (hook) hook(address);
}

std::string FakeTransport::Fetch(const std::string& address) {
    Record(address);
    std::lock_guard lock(m_mutex);
    auto found = m_replies.find(address);
    // A missing address gives an empty string, the same as an empty reply; FetchAnswer tells the
    // two apart.
    return found == m_replies.end() ? std::string() : found->second;
}

ServerAnswer FakeTransport::FetchAnswer(const std::string& address) {
    Record(address);
    std::lock_guard lock(m_mutex);
    auto found = m_replies.find(address);
    return found == m_replies.end() ? ServerAnswer{} : ServerAnswer{true, found->second};
}

bool FakeTransport::Download(const std::string& address, const std::string& path) {
    // The request is logged even when no body is set and the download fails.
    Record(address);
    std::string body;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_bodies.find(address);
        if (found == m_bodies.end()) return false;
        body = found->second;
    }
    std::ofstream out(platform::NativePath(path), std::ios::binary | std::ios::trunc);
    out << body;
    // False when the file could not be opened or written.
    return static_cast<bool>(out);
}

void FakeTransport::SetReply(const std::string& address, const std::string& reply) {
    std::lock_guard lock(m_mutex);
    m_replies[address] = reply;
}

void FakeTransport::SetBody(const std::string& address, const std::string& body) {
    std::lock_guard lock(m_mutex);
    m_bodies[address] = body;
}

void FakeTransport::OnRequest(std::function<void(const std::string&)> hook) {
    std::lock_guard lock(m_mutex);
    m_hook = std::move(hook);
}

std::vector<std::string> FakeTransport::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void Gate::Open() {
    std::lock_guard lock(m_mutex);
    m_open = true;
    m_changed.notify_all();
}

void Gate::Wait() {
    std::unique_lock lock(m_mutex);
    // The count never falls, so once any worker has waited, AwaitWaiter returns true at once.
    ++m_waiters;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_open; });
}

bool Gate::AwaitWaiter() {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_waiters > 0; });
}

bool Eventually(const std::function<bool()>& check) {
    // Up to 1000 checks 10 ms apart, about ten seconds, then one last check whose result is
    // returned.
    for (int i = 0; i < 1000; ++i) {
        if (check()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return check();
}

}  // namespace navtest
