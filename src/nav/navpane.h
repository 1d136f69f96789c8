#pragma once

#include "nav/catalogueupdate.h"
#include "nav/navactivity.h"
#include "nav/navsearch.h"
#include "nav/playrequest.h"
#include "nav/serverclient.h"
#include "nav/servertransport.h"
#include "nav/workerset.h"

#include <functional>
#include <string>

class INavServices;
class IServerTransport;

// The navigation pane's work wired together for the navigation view: the catalogue, the
// search and the play requests share one server client and know of each other's workers.
// Destroying it waits for every worker, so it must go before the services it was given.
//
// How the view's handlers map onto it:
//   OnUpdate            Search().LoadSettingsAndHistory(); Catalogue().Start();
//                       BuildChannelTree(Folders(), channel tree)
//   OnSearch            ShowSearchTab, then Search().Search(texts of the three boxes, search tree)
//   OnPrevPage/NextPage Search().PrevPage / NextPage(search tree)
//   OnTimer 1 / 2 / 3   Search().OnTimer(search tree) / Player().OnTimer() /
//                       Catalogue().OnTimer(channel tree)
//   OnUpdateList        Catalogue().Start()            status button: BuildChannelTree
//   OnTreeDblClick      hit-test at the click, leaf with a record: Play(record, tree is search tree)
//   OnTreeClick         leaf with a record: NavigatePreview(PreviewAddress(record))
//   OnReportError       ReportError(url)
//   OnDownloadVideo     OpenVideoDownload(services, url)
//   OnPlayOutside       PlayVideoOutside(services, url, StartExternalPlayer)
//   OnOpenVideoPage     OpenVideoPageInPlayer(services, url)
//   closing             Shutdown(), after the timers are stopped
class NavPane {
public:
    // As the program runs it: the page fetcher, the sites' search run and ResolvePlayAddress.
    NavPane(platform::ProgramFolders folders, INavServices& services);
    NavPane(platform::ProgramFolders folders, INavServices& services, IServerTransport& transport, SearchPageRun run,
            PlayResolver resolve);
    ~NavPane();
    NavPane(const NavPane&) = delete;
    NavPane& operator=(const NavPane&) = delete;

    const platform::ProgramFolders& Folders() const { return m_folders; }
    ServerClient& Server() { return m_server; }
    CatalogueUpdater& Catalogue() { return m_catalogue; }
    NavSearch& Search() { return m_search; }
    PlayRequester& Player() { return m_player; }

    // OnTreeDblClick, once the click's own position hit a leaf and its record was copied:
    // plays it with the search shown at this moment.
    void Play(const TreeItemRecord& record, bool fromSearchTree);
    // A link from a web page: plays the site page address under this title.
    void PlayPage(const std::string& pageAddress, const std::string& title) {
        m_player.PlayPage(pageAddress, title);
    }
    // The advertisement test fetch of the view's creation, beside the GUI thread so a slow
    // server never holds the window: answered(true when the page has a body) is called on
    // a worker, which Shutdown waits for.
    void CheckAdvertisement(int type, std::function<void(bool served)> answered);
    // "报告错误" for the page address url: the report and then the thanks, beside the GUI
    // thread too, so a server that does not answer never holds the window.
    void ReportError(const std::string& url);
    // The window is closing: the catalogue download stops after its current channel, and
    // every worker is waited for.
    void Shutdown();

private:
    const platform::ProgramFolders m_folders;
    PageFetcherTransport m_pageFetcher;
    NavActivity m_activity;
    ServerClient m_server;
    CatalogueUpdater m_catalogue;
    NavSearch m_search;
    PlayRequester m_player;
    INavServices& m_services;
    // The view's own requests to the server: the advertisement check and error reports.
    WorkerSet m_errands;
};
