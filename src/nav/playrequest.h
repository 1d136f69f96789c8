#pragma once

#include "nav/navtreemodel.h"
#include "nav/searchsettings.h"
#include "nav/workerset.h"
#include "platform/folders.h"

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

// What a play hands to the resolution, copied on the GUI thread when it is asked for: a
// leaf's record (a double click, or Enter in a tree), or the page address (url) and title
// (name) of a link from a web page.
struct PlayTarget {
    TreeItemRecord record;
    bool fromSearchTree = false;
    SearchQuery search;  // the search shown at the click
    bool fromLink = false;  // a vexa link: reported by its address only, never added
};

// The one way a video is played, whether a tree's leaf or a link asks: the player tab is
// shown, its player address is resolved on a worker thread, the play is reported to the
// server (a leaf's video or album the server does not know yet is added), and timer 2
// navigates the player on the GUI thread, to the player page or, on every failure, to
// page 145's notice that links to the page address. Each play starts a new generation:
// only the newest resolution changes the shared state and the captions, so the later one
// wins.
class PlayRequester {
public:
    PlayRequester(platform::ProgramFolders folders, ServerClient& server, INavServices& services, PlayResolver resolve);
    // Waits for the resolutions still running.
    ~PlayRequester();
    PlayRequester(const PlayRequester&) = delete;
    PlayRequester& operator=(const PlayRequester&) = delete;

    // GUI thread. Starts timer 2 (500 ms) and the resolution.
    void Begin(const PlayTarget& target);
    // GUI thread. Plays the page address (a site's video page) under this title, as a
    // link from a web page asks.
    void PlayPage(const std::string& pageAddress, const std::string& title);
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

    const platform::ProgramFolders m_folders;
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
