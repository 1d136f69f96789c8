/*
 * Plays a video in two stages linked by state shared under a mutex. Begin, on the GUI thread,
 * opens a new generation and starts both the 500 ms play timer and a worker running Resolve.
 * Resolve turns the page address into a player address, stores it and reports the play. OnTimer
 * then navigates the player once the answer is in. Each Begin bumps the generation, so a worker
 * whose generation is no longer current drops its result. Catalogue additions for search-tree
 * plays read the cached result file of the search shown.
 */
#include "nav/playrequest.h"

#include "nav/navnumber.h"
#include "nav/navservices.h"
#include "nav/navtexts.h"
#include "nav/resultfile.h"
#include "nav/serverclient.h"
#include "platform/codepage.h"
#include "sites/lwbase.h"
#include "sites/resultpath.h"
#include "sites/searchrun.h"

#include <algorithm>

namespace {

constexpr int kPlayPollMs = 500;
constexpr int kNoticePage = 145;

}  // namespace

PlayRequester::PlayRequester(platform::ProgramFolders folders, ServerClient& server, INavServices& services,
                             PlayResolver resolve)
    : m_folders(std::move(folders)),
      m_server(server),
      m_services(services),
      m_resolve(std::move(resolve)) {}

PlayRequester::~PlayRequester() { JoinAll(); }

void PlayRequester::Begin(const PlayTarget& target) {
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(m_mutex);
        // Clearing the address and raising both flags before the worker starts makes this play's
        // ticks wait for its own answer instead of reusing the last play's.
        generation = ++m_generation;
        m_playAddress.clear();
        m_resolving = true;
        m_navigationDue = true;
    }
    m_services.StartTimer(NavTimer::Play, kPlayPollMs);
    m_workers.Start([this, generation, target] { Resolve(generation, target); });
}

void PlayRequester::PlayPage(const std::string& pageAddress, const std::string& title) {
    PlayTarget target;
    target.record.url = pageAddress;
    target.record.name = title;
    target.fromLink = true;
    Begin(target);
}

void PlayRequester::OnTimer() {
    // Read without the lock: while a resolution is pending, ticks just keep polling.
    if (m_resolving) return;
    std::string address;
    {
        std::lock_guard lock(m_mutex);
        // A tick already queued when the timer was stopped must not load the player again.
        if (!m_navigationDue) return;
        m_navigationDue = false;
        // An empty address, where no site took the page, sends the player to the notice page
        // carrying the opened page address.
        address = m_playAddress.empty() ? MakeResUrl(kNoticePage, "errorurl=" + m_openedUrl) : m_playAddress;
    }
    m_services.NavigatePlayer(address);
    m_services.StopTimer(NavTimer::Play);
}

std::string PlayRequester::PlayAddress() const {
    std::lock_guard lock(m_mutex);
    return m_playAddress;
}

std::string PlayRequester::OpenedUrl() const {
    std::lock_guard lock(m_mutex);
    return m_openedUrl;
}

void PlayRequester::JoinAll() { m_workers.JoinAll(); }

void PlayRequester::Resolve(std::uint64_t generation, const PlayTarget& target) {
    const TreeItemRecord& record = target.record;
    {
        std::lock_guard lock(m_mutex);
        if (generation != m_generation) return;
        m_openedUrl = record.url;
    }
    m_services.ShowPlayerPage();
    m_services.SetPlayerTabText(navtext::kOpening);

    // Runs unlocked because resolving may take long; the generation is checked again afterwards.
    std::string address = m_resolve(record.url);
    {
        // A newer double click owns the player now: this one leaves everything to it.
        std::lock_guard lock(m_mutex);
        if (generation != m_generation) return;
        m_playAddress = address;
        m_resolving = false;
    }
    m_services.SetPlayerTabText(navtext::kPlaying + record.name);
    if (address.empty()) {
        m_services.SetPlayerTabText(navtext::kConnectFailed);
        return;
    }
    if (target.fromLink) {
        m_server.ReportLinkPlay(record.url);
        return;
    }
    // The catalogue is extended only when ReportPlay returns 0 and the play came from the search
    // tree.
    if (m_server.ReportPlay(record.url, record.name) == 0 && target.fromSearchTree) AddToCatalogue(target);
}

void PlayRequester::AddToCatalogue(const PlayTarget& target) {
    const TreeItemRecord& record = target.record;
    if (target.search.type == kTypeVideos)
        m_server.AddVideo(record.name, record.url, record.pic);
    else
        AddAlbum(target);
}

void PlayRequester::AddAlbum(const PlayTarget& target) {
    const SearchQuery& search = target.search;
    // The album is looked up in the cached result file of the search shown at the click, found by
    // its source, type, keyword and page.
    auto albums =
        ReadResultFile(ResultFilePath(m_folders.cache, search.source, search.type, search.keyword, search.page));
    if (!albums) return;

    // Two albums of one file can share an aid (across sites): take the one that holds the
    // played video, else the first with the aid.
    const int aid = LeadingNumber(target.record.aid);
    auto hasAid = [&](const ResultAlbum& album) { return LeadingNumber(album.aid) == aid; };
    auto holdsVideo = [&](const ResultAlbum& album) {
        return hasAid(album) && std::any_of(album.videos.begin(), album.videos.end(),
                                            [&](const ResultVideo& v) { return v.url == target.record.url; });
    };
    auto album = std::find_if(albums->begin(), albums->end(), holdsVideo);
    if (album == albums->end()) album = std::find_if(albums->begin(), albums->end(), hasAid);
    if (album == albums->end()) return;

    // The server's aid for the new album ties each of its videos to it.
    std::string serverAid = m_server.AddAlbum(album->name, album->url, album->pic);
    for (const ResultVideo& video : album->videos)
        m_server.AddAlbumVideo(video.name, video.url, video.pic, serverAid);
}

std::string PreviewAddress(const TreeItemRecord& record) {
    // The name is encoded too: an "&" or "#" in a title would otherwise end it early. It is
    // encoded as UTF-8, which the page decodes.
    return MakeResUrl(kNoticePage,
                      "pic=" + UrlEncode(record.pic) + "&name=" + UrlEncode(platform::GbkToUtf8(record.name)));
}
