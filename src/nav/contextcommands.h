#pragma once

#include <functional>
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

// "用外部播放器播放": hands the page address to the outside player (start, which returns
// false when it could not be started; the program passes StartExternalPlayer) and tells
// the user what to install when it did not start.
void PlayVideoOutside(INavServices& services, const std::string& url,
                      const std::function<bool(const std::string& url)>& start);

// "打开原网页": the video's own page in the player, whose site's page plays it.
void OpenVideoPageInPlayer(INavServices& services, const std::string& url);
