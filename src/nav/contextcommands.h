#pragma once

#include <string>

class INavServices;
class ServerClient;

// The context menu's two server commands for the leaf under the last right click; url is
// its page address (empty when the leaf has no record).

// "报告错误": reports the page address, then thanks the user, also when the server could
// not be reached.
void ReportVideoError(ServerClient& server, INavServices& services, const std::string& url);

// "下载视频": opens the server's download page for the address in the default browser.
void OpenVideoDownload(INavServices& services, const std::string& url);
