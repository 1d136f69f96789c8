#include "platform/runtimedir.h"

#include <cerrno>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::filesystem::path RuntimeDirCandidate() {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    if (xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "murvex";
    }
    return std::filesystem::path("/tmp") / ("murvex-" + std::to_string(::geteuid()));
}

}  // namespace

std::optional<std::filesystem::path> UserRuntimeDir() {
    std::filesystem::path dir = RuntimeDirCandidate();
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        return std::nullopt;
    }
    struct stat info {};
    // lstat: a symbolic link planted in /tmp must not redirect us into another folder.
    if (::lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        return std::nullopt;
    }
    if ((info.st_mode & 0077) != 0 && ::chmod(dir.c_str(), 0700) != 0) {
        return std::nullopt;
    }
    return dir;
}

std::string RuntimeFileName(std::string_view name, std::string_view suffix) {
    std::string file;
    for (char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_' || c == '.';
        file.push_back(plain ? c : '_');
    }
    if (file.empty() || file == "." || file == "..") {
        file.insert(0, "_");
    }
    file += suffix;
    return file;
}

}  // namespace platform
