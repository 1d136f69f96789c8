#include "nav/catalogueupdate.h"

#include "nav/catalogue.h"
#include "nav/navactivity.h"
#include "nav/navservices.h"
#include "nav/navtexts.h"
#include "nav/programfolders.h"
#include "nav/serverclient.h"

CatalogueUpdater::CatalogueUpdater(platform::ProgramFolders folders, ServerClient& server, INavServices& services,
                                   NavActivity& activity)
    : m_folders(std::move(folders)), m_server(server), m_services(services), m_activity(activity) {}

CatalogueUpdater::~CatalogueUpdater() { Stop(); }

bool CatalogueUpdater::Start() {
    if (m_activity.updatingList.exchange(true)) return false;
    std::lock_guard lock(m_threadMutex);
    // The previous download has ended (it cleared the flag), so this join is short.
    if (m_thread.joinable()) m_thread.join();
    m_stopping = false;
    m_services.StartTimer(NavTimer::ChannelList, 2000);
    m_thread = std::thread(&CatalogueUpdater::Download, this);
    return true;
}

void CatalogueUpdater::OnTimer(INavTree& channelTree) {
    if (m_activity.updatingList) return;
    BuildChannelTree(m_folders, channelTree);
    m_services.SetStatusCaption(m_failed ? navtext::kUpdateFailed : navtext::kUpdateDone);
    m_services.StopTimer(NavTimer::ChannelList);
}

void CatalogueUpdater::Stop() {
    m_stopping = true;
    std::lock_guard lock(m_threadMutex);
    if (m_thread.joinable()) m_thread.join();
}

void CatalogueUpdater::Download() {
    m_services.SetStatusCaption(navtext::kUpdatingList);
    m_services.ShowBusyAnimation(true);

    // A file the server did not send anew keeps its last good copy; the tree then shows
    // that copy, and the caption tells that the update failed.
    const std::string listPath = ChannelListPath(m_folders);
    bool allStored = m_server.DownloadChannelList(listPath);
    for (const std::string& cid : ReadChannelIds(listPath)) {
        if (m_stopping) break;
        allStored = m_server.DownloadChannel(cid, ChannelFilePath(m_folders, cid)) && allStored;
    }

    m_failed = !allStored;
    m_activity.updatingList = false;
    if (m_activity.searchThreads == 0) m_services.ShowBusyAnimation(false);
}
