/*
 * Runs the built program as a child process from a fresh temporary folder for each test. SetUp
 * fills that folder and sets the environment variables the child inherits. Start spawns the
 * program with that environment and records each pid. WaitForExit and WaitForWindow poll until a
 * deadline. TearDown kills and reaps every pid still listed in started.
 */
#include "support/murvexprocess.h"

#include "app/core/startup.h"
#include "platform/handoff.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace murvex::test {

namespace fs = std::filesystem;

void MurvexProcessTest::SetUp() {
    fs::copy(fs::path(MURVEX_PROGRAM_DIR) / "murvex", program.path() / "murvex");
    fs::copy(fs::path(MURVEX_SOURCE_DIR) / "data", program.path(), fs::copy_options::recursive);
    // A portable folder: the program keeps user.ini and its caches here, where tests look.
    WriteFileBytes(program.path() / "portable", "");
    fs::path zandel = program.path() / "zandel";
    // The script only touches zandel-ran next to itself, so a test can tell from that file whether
    // the program ran it.
    WriteFileBytes(zandel, "#!/bin/sh\ntouch \"$(dirname \"$0\")/zandel-ran\"\n");
    // owner_all includes execute permission, so the script can be run.
    fs::permissions(zandel, fs::perms::owner_all);
    // Leaves the runtime folder open to its owner only.
    fs::permissions(runtime.path(), fs::perms::owner_all);
    // Set in the test process itself; Start passes environ, so every child inherits these values.
    setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    setenv("MURVEX_REGISTRY_DIR", registry.path().c_str(), 1);
}

void MurvexProcessTest::TearDown() {
    for (pid_t pid : started) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

pid_t MurvexProcessTest::Start(const std::vector<std::string>& args) {
    std::string exe = (program.path() / "murvex").string();
    std::vector<char*> argv{exe.data()};
    // argv needs non-const char*, so writable copies are made; they stay alive until posix_spawn
    // returns.
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    started.push_back(pid);
    return pid;
}

std::optional<int> MurvexProcessTest::WaitForExit(pid_t pid, double seconds) {
    // Seconds become milliseconds, so for example 2.5 gives a deadline 2500 ms from now.
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // WNOHANG returns at once while the child runs. A reaped pid is erased from started so
        // TearDown does not signal that number again.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::erase(started, pid);
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

bool MurvexProcessTest::WaitForWindow() {
    for (int i = 0; i < 300; ++i) {
        // Up to 300 tries, 50 ms apart, about 15 s. A hand-off sent with no link succeeds only
        // once an instance is listening.
        if (platform::SendHandoff(app::kInstanceName, std::nullopt)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

}  // namespace murvex::test
