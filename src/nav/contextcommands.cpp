#include "nav/contextcommands.h"

#include "nav/navservices.h"
#include "nav/navtexts.h"
#include "nav/serveraddress.h"
#include "nav/serverclient.h"

void ReportVideoError(ServerClient& server, INavServices& services, const std::string& url) {
    server.ReportError(url);
    services.ShowMessage(navtext::kErrorReported);
}

void OpenVideoDownload(INavServices& services, const std::string& url) {
    services.OpenInBrowser(serveraddress::VideoDownloadPage(url));
}
