/*
 * Carries out the context menu's commands for a video's page address through the navigation
 * services: reporting an error, opening the download page, handing the address to an outside
 * player and showing the page in the player.
 */
#include "nav/contextcommands.h"

#include "nav/navservices.h"
#include "nav/navtexts.h"
#include "nav/serveraddress.h"
#include "nav/serverclient.h"
#include "player/externalplayer.h"

void ReportVideoError(ServerClient& server, INavServices& services, const std::string& url) {
    server.ReportError(url);
    services.ShowMessage(navtext::kErrorReported);
}

void OpenVideoDownload(INavServices& services, const std::string& url) {
    services.OpenInBrowser(serveraddress::VideoDownloadPage(url));
}

void PlayVideoOutside(INavServices& services, const std::string& url,
                      const std::function<bool(const std::string& url)>& start) {
    if (!start(url)) {
        services.ShowMessage(ExternalPlayerFailureText());
    }
}

void OpenVideoPageInPlayer(INavServices& services, const std::string& url) {
    // An empty address, as from a leaf without a record, does nothing; the player page is not
    // shown either.
    if (url.empty()) {
        return;
    }
    services.ShowPlayerPage();
    services.NavigatePlayer(url);
}
