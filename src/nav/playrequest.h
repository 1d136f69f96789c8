#pragma once

#include "nav/navtreemodel.h"
#include "nav/searchsettings.h"
#include "nav/workerset.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

class INavServices;
class ServerClient;

// Page address of a video -> player address of a built-in page; empty when no site takes
// the address or its page lacks a value. The program passes ResolvePlayAddress.
using PlayResolver = std::function<std::string(const std::string& pageAddress)>;

// What a double click on a leaf hands to the play resolution, copied on the GUI thread at
// the moment of the click.
struct PlayTarget {
    TreeItemRecord record;
    bool fromSearchTree = false;
    SearchQuery search;  // the search shown at the click
};

// Plays a chosen leaf: resolves its player address on a worker thread, reports the play to
// the server and adds a video or an album the server does not know yet; timer 2 then
// navigates the player. Each double click starts a new generation: only the newest
// resolution changes the shared state and the captions, so the later click wins.
class PlayRequester {
public:
    PlayRequester(std::string programDir, ServerClient& server, INavServices& services, PlayResolver resolve);
    // Waits for the resolutions still running.
    ~PlayRequester();
    PlayRequester(const PlayRequester&) = delete;
    PlayRequester& operator=(const PlayRequester&) = delete;

    // OnTreeDblClick on a leaf with a record: starts timer 2 (500 ms) and the resolution.
    void Begin(const PlayTarget& target);
    // Timer 2: once the newest resolution has an answer, navigates the player to the player
    // address or to page 145's failure notice for the page address, and stops the timer.
    void OnTimer();

    bool IsResolving() const { return m_resolving; }
    std::string PlayAddress() const;
    std::string OpenedUrl() const;
    void JoinAll();

private:
    void Resolve(std::uint64_t generation, const PlayTarget& target);
    void AddToCatalogue(const PlayTarget& target);
    void AddAlbum(const PlayTarget& target);

    const std::string m_programDir;
    ServerClient& m_server;
    INavServices& m_services;
    const PlayResolver m_resolve;

    mutable std::mutex m_mutex;
    std::uint64_t m_generation = 0;
    std::string m_playAddress;
    std::string m_openedUrl;
    bool m_navigationDue = false;  // once per double click
    std::atomic<bool> m_resolving{false};
    // Last member: joined before the state above goes away.
    WorkerSet m_workers;
};

// Address of the preview page (built-in page 145) for a single click on a leaf: the
// picture address and the name, both percent-encoded (the name as UTF-8).
std::string PreviewAddress(const TreeItemRecord& record);
