#include "platform/shell.h"

#include "platform/codepage.h"
#include "platform/paths.h"

#include <thread>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform {
namespace {

// Starts argv[0] (searched in PATH when usePath) without waiting for it; a thread of
// ours reaps it when it ends, so no zombie stays behind.
bool SpawnDetached(const std::vector<std::string>& argv, bool usePath) {
    std::vector<char*> pointers;
    for (const std::string& arg : argv) {
        pointers.push_back(const_cast<char*>(arg.c_str()));
    }
    pointers.push_back(nullptr);
    pid_t pid = 0;
    int rc = usePath ? posix_spawnp(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ)
                     : posix_spawn(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ);
    if (rc != 0) {
        return false;
    }
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace

bool ShellOpen(const std::string& target, const std::vector<std::string>& args) {
    if (target.empty()) {
        return false;
    }
    if (target.find("://") != std::string::npos) {
        return SpawnDetached({"xdg-open", GbkToUtf8(target)}, true);
    }
    // A program: its path and its arguments leave the program as the system's UTF-8.
    std::vector<std::string> argv{NativePath(target).string()};
    for (const std::string& arg : args) {
        argv.push_back(GbkToUtf8(arg));
    }
    return SpawnDetached(argv, false);
}

}  // namespace platform
