// The real program in a temporary program folder: start-up decisions, the single instance
// and the hand-off between two processes.
#include "app/core/startup.h"
#include "platform/handoff.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using murvex::test::ReadFileBytes;
using murvex::test::TempDir;
using murvex::test::WriteFileBytes;

class MurvexProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(fs::path(MURVEX_PROGRAM_DIR) / "murvex", program.path() / "murvex");
        fs::copy(fs::path(MURVEX_SOURCE_DIR) / "data", program.path(),
                 fs::copy_options::recursive);
        fs::path zandel = program.path() / "zandel";
        WriteFileBytes(zandel, "#!/bin/sh\ntouch \"$(dirname \"$0\")/zandel-ran\"\n");
        fs::permissions(zandel, fs::perms::owner_all);
        fs::permissions(runtime.path(), fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        setenv("MURVEX_REGISTRY_DIR", registry.path().c_str(), 1);
    }
    void TearDown() override {
        for (pid_t pid : started) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    pid_t Start(const std::vector<std::string>& args) {
        std::string exe = (program.path() / "murvex").string();
        std::vector<char*> argv{exe.data()};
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

    // The exit status once the process ended within seconds; std::nullopt while it runs.
    std::optional<int> WaitForExit(pid_t pid, double seconds) {
        auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<long>(seconds * 1000));
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                std::erase(started, pid);
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }

    bool WaitForWindow() {
        for (int i = 0; i < 300; ++i) {
            if (platform::SendHandoff(app::kInstanceName, std::nullopt)) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    TempDir program{"murvex-program"};
    TempDir runtime{"murvex-runtime"};
    TempDir registry{"murvex-registry"};
    std::vector<pid_t> started;
};

std::string WindowTree() {
    std::string out;
    if (FILE* pipe = popen("xwininfo -root -tree 2>/dev/null", "r")) {
        std::array<char, 4096> buffer;
        while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) {
            out.append(buffer.data(), n);
        }
        pclose(pipe);
    }
    return out;
}

TEST_F(MurvexProcessTest, FirstStartRegistersTitlesItsWindowAndSecondsHandOver) {
    pid_t first = Start({});
    ASSERT_TRUE(WaitForWindow());
    // No "qov" key in the store: the registrar was started (it runs on its own).
    for (int i = 0; i < 100 && !fs::exists(program.path() / "zandel-ran"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(fs::exists(program.path() / "zandel-ran"));
    std::string ini = ReadFileBytes(program.path() / "user.ini");
    EXPECT_NE(ini.find("urlreg=true"), std::string::npos) << ini;
    EXPECT_NE(ini.find("proxy=false"), std::string::npos) << ini;
    std::string tree = WindowTree();
    EXPECT_NE(tree.find("\"Lumio \xE7\xBD\x91\xE7\xBB\x9C\xE8\xA7\x86\xE9\xA2\x91\xE5\xAE\xA2\xE6\x88\xB7\xE7\xAB\xAF\""),
              std::string::npos) << tree;
    EXPECT_NE(tree.find("750x520"), std::string::npos) << tree;

    // A second start hands its link over and ends; so does one without arguments.
    EXPECT_TRUE(WaitForExit(Start({"vexa://search/KeyWord"}), 20).has_value());
    EXPECT_TRUE(WaitForExit(Start({}), 20).has_value());
    EXPECT_FALSE(WaitForExit(first, 0.2).has_value());  // the first one still runs

    kill(first, SIGTERM);
    EXPECT_TRUE(WaitForExit(first, 20).has_value());
}

}  // namespace
