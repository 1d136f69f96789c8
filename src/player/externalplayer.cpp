/*
 * Finds mpv on the PATH, builds its command line with the program's proxy option, and starts it
 * detached through the platform shell; StartExternalPlayer joins the search, the address check and
 * the arguments.
 */
#include "player/externalplayer.h"

#include "platform/codepage.h"
#include "platform/proxy.h"
#include "platform/shell.h"
#include "player/webaddress.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <unistd.h>

std::string FindExternalPlayer() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    std::string folder;
    // Entries are split at ':'; an empty entry is skipped rather than read as the working folder.
    while (std::getline(folders, folder, ':')) {
        if (folder.empty()) {
            continue;
        }
        const std::filesystem::path candidate = std::filesystem::path(folder) / kExternalPlayerName;
        std::error_code error;
        // The error_code overload keeps an unreadable folder from throwing; the first regular,
        // executable match wins.
        if (std::filesystem::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return {};
}

std::vector<std::string> ExternalPlayerArguments(const std::string& pageAddress, const std::string& proxyServer) {
    std::vector<std::string> args{"--force-window=immediate"};
    if (!proxyServer.empty()) {
        const std::string proxy =
            proxyServer.find("://") == std::string::npos ? "http://" + proxyServer : proxyServer;
        args.push_back("--http-proxy=" + proxy);
        // yt-dlp's options as mpv passes them on; the brackets keep the address's ':' whole.
        args.push_back("--ytdl-raw-options=proxy=[" + proxy + "]");
    }
    args.push_back("--");
    args.push_back(pageAddress);
    return args;
}

bool StartExternalPlayer(const std::string& pageAddress) {
    const std::string player = FindExternalPlayer();
    if (player.empty() || !IsWebAddress(pageAddress)) {
        return false;
    }
    // The path comes as UTF-8 from the file system and is turned into GBK like the arguments.
    return platform::ShellOpen(platform::Utf8ToGbk(player), ExternalPlayerArguments(pageAddress, platform::GetProxyServer()));
}

std::string ExternalPlayerFailureText() {
    return platform::Utf8ToGbk("外部播放器 mpv 没有启动。请安装 Debian 软件包 mpv 和 yt-dlp 后再试。");
}
