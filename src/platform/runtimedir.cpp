#include "platform/runtimedir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {
namespace {

// The folder made ready: created 0700 when missing, and accepted only as a real folder
// (not a link) owned by this user, tightened to 0700 if it was looser.
bool PrepareFolder(const std::filesystem::path& dir) {
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat info {};
    // lstat: a symbolic link planted in /tmp must not redirect us into another folder.
    if (::lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        return false;
    }
    return (info.st_mode & 0077) == 0 || ::chmod(dir.c_str(), 0700) == 0;
}

}  // namespace

std::optional<std::filesystem::path> UserRuntimeDir() {
    // An unusable $XDG_RUNTIME_DIR (left over after su, say) must not keep the program
    // from starting: /tmp is the fallback, with the same checks.
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    if (xdg != nullptr && xdg[0] == '/') {
        std::filesystem::path dir = std::filesystem::path(xdg) / "murvex";
        if (PrepareFolder(dir)) {
            return dir;
        }
    }
    std::filesystem::path dir = std::filesystem::path("/tmp") / ("murvex-" + std::to_string(::geteuid()));
    if (PrepareFolder(dir)) {
        return dir;
    }
    return std::nullopt;
}

std::string RuntimeFileName(std::string_view name, std::string_view suffix) {
    std::string file;
    for (char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.';
        file.push_back(plain ? c : '_');
    }
    if (file.empty() || file == "." || file == "..") {
        file.insert(0, "_");
    }
    file += suffix;
    return file;
}

}  // namespace platform
