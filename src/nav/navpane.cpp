/*
 * Wires one server client and the shared activity flags into the catalogue updater, the search and
 * the play requester, and runs the view's one-off server requests on the errand workers. Shutdown,
 * which the destructor also runs, cancels outstanding requests and then joins every group of
 * workers.
 */
#include "nav/navpane.h"

#include "nav/contextcommands.h"
#include "nav/searchpagerun.h"
#include "platform/internet.h"
#include "sites/resolveplay.h"

NavPane::NavPane(platform::ProgramFolders folders, INavServices& services)
    : NavPane(folders, services, m_pageFetcher, SitesSearchPageRun(folders.cache),
              ResolvePlayAddress) {}

NavPane::NavPane(platform::ProgramFolders folders, INavServices& services, IServerTransport& transport,
                 SearchPageRun run, PlayResolver resolve)
    : m_folders(std::move(folders)),
      m_server(transport),
      m_catalogue(m_folders, m_server, services, m_activity),
      m_search(m_folders, m_server, services, m_activity, std::move(run)),
      m_player(m_folders, m_server, services, std::move(resolve)),
      m_services(services) {}

NavPane::~NavPane() { Shutdown(); }

void NavPane::Play(const TreeItemRecord& record, bool fromSearchTree) {
    m_player.Begin({record, fromSearchTree, m_search.Current()});
}

void NavPane::CheckAdvertisement(int type, std::function<void(bool served)> answered) {
    // answered is moved into the errand and is called on the worker thread, not on the GUI thread.
    m_errands.Start([this, type, answered = std::move(answered)] { answered(m_server.HasAdvertisement(type)); });
}

void NavPane::ReportError(const std::string& url) {
    m_errands.Start([this, url] { ReportVideoError(m_server, m_services, url); });
}

void NavPane::Shutdown() {
    // What the workers still fetch no longer matters: closing waits for no server.
    platform::RequestCancellation cancel;
    // Joins the errands first, then stops the catalogue download, and then joins the search
    // runners and the play requests.
    m_errands.JoinAll();
    m_catalogue.Stop();
    m_search.JoinRunners();
    m_player.JoinAll();
}
