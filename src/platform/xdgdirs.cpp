#include "platform/xdgdirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace platform {

std::filesystem::path HomeDir() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return home;
    }
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    // No home at all: the root folder keeps every path absolute, and nothing there is
    // writable for an ordinary user, which start-up then reports.
    return "/";
}

std::filesystem::path XdgBaseDir(const char* value, const std::filesystem::path& home,
                                 std::string_view fallback) {
    if (value != nullptr && value[0] == '/') {
        return value;
    }
    return home / fallback;
}

std::filesystem::path XdgConfigHome() {
    return XdgBaseDir(std::getenv("XDG_CONFIG_HOME"), HomeDir(), ".config");
}

std::filesystem::path XdgCacheHome() {
    return XdgBaseDir(std::getenv("XDG_CACHE_HOME"), HomeDir(), ".cache");
}

std::filesystem::path XdgDataHome() {
    return XdgBaseDir(std::getenv("XDG_DATA_HOME"), HomeDir(), ".local/share");
}

}  // namespace platform
