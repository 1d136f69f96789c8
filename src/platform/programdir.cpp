/*
 * Finds the executable through /proc/self/exe and derives its folder.
 */
#include "platform/programdir.h"

#include "platform/paths.h"

#include <filesystem>
#include <system_error>

namespace platform {

std::string ExecutablePath() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return std::string();
    }
    return PathToGbk(exe);
}

std::string ProgramDir() {
    std::string exe = ExecutablePath();
    // When exe is empty or has no '/', rfind gives npos and npos + 1 wraps to 0, so the folder is
    // empty.
    return exe.substr(0, exe.rfind('/') + 1);
}

}  // namespace platform
