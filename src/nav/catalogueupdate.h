#pragma once

#include "platform/folders.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class INavServices;
class INavTree;
class ServerClient;
struct NavActivity;

// "更新列表": downloads the channel list and every channel's list into xml\ on a worker
// thread, and rebuilds the channel tree on the GUI thread once the download has ended.
// One download at a time: a request while one runs is ignored, so no two writers share
// the files.
class CatalogueUpdater {
public:
    CatalogueUpdater(platform::ProgramFolders folders, ServerClient& server, INavServices& services,
                     NavActivity& activity);
    // Abandons the channels not yet fetched and waits for the worker.
    ~CatalogueUpdater();
    CatalogueUpdater(const CatalogueUpdater&) = delete;
    CatalogueUpdater& operator=(const CatalogueUpdater&) = delete;

    // OnUpdateList: starts timer 3 and the download; false (nothing done) while one runs.
    bool Start();
    // Timer 3: once the download has ended, builds the tree from the files, shows
    // "更新完成" ("更新失败" when a file could not be fetched) and stops the timer; while it
    // runs, nothing.
    void OnTimer(INavTree& channelTree);
    // Stops after the channel being fetched and waits for the worker.
    void Stop();

private:
    void Download();

    const platform::ProgramFolders m_folders;
    ServerClient& m_server;
    INavServices& m_services;
    NavActivity& m_activity;
    std::atomic<bool> m_stopping{false};
    // Set by the download before it clears updatingList: some file was not stored anew.
    std::atomic<bool> m_failed{false};
    std::mutex m_threadMutex;
    std::thread m_thread;
};
