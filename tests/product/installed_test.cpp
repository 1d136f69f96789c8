// The program installed system-wide, as an ordinary user meets it: the prefix belongs to
// someone else and cannot be written, the user has nothing but a fresh home folder. Started
// by its link in bin against the simulator, it keeps its settings and caches in the user's
// own folders and writes nothing under the prefix.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "commandrun.h"
#include "installedtree.h"
#include "platform/codepage.h"
#include "platform/handoff.h"
#include "support/sitesim.h"
#include "support/tempdir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using murvex::test::CommandResult;
using murvex::test::ReadFileBytes;
using murvex::test::RunCommand;
using murvex::test::TempDir;
using murvex::test::WriteFileBytes;

bool WaitFor(const std::function<bool()>& done, int seconds = 60) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
}

bool Contains(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class InstalledProgram : public ::testing::Test {
protected:
    void SetUp() override {
        CommandResult install = RunCommand(
            {MURVEX_CMAKE_COMMAND, "--install", MURVEX_BINARY_DIR, "--prefix", prefix.path().string()});
        ASSERT_EQ(install.status, 0) << install.output;
        locked.emplace(prefix.path());
        before = murvex::test::Snapshot(prefix.path());

        // A user with a fresh home and no XDG variables: the defaults below the home apply.
        setenv("HOME", home.path().c_str(), 1);
        for (const char* name :
             {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "MURVEX_REGISTRY_DIR"}) {
            unsetenv(name);
        }
        fs::permissions(runtime.path(), fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    }
    void TearDown() override {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        locked.reset();
    }

    fs::path Config() const { return home.path() / ".config/murvex"; }
    fs::path Cache() const { return home.path() / ".cache/murvex"; }

    void Start() {
        std::string exe = (prefix.path() / "bin/murvex").string();
        char* argv[] = {exe.data(), nullptr};
        ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ), 0);
        ASSERT_TRUE(WaitFor([] { return platform::SendHandoff("DASKO", std::nullopt); })) << "no window";
    }
    // Closes the window as the desktop does at the end of a session.
    void Stop() {
        kill(pid, SIGTERM);
        int status = 0;
        ASSERT_TRUE(WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 30));
        pid = -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

    TempDir prefix{"murvex-prefix"};
    TempDir home{"murvex-home"};
    TempDir runtime{"murvex-runtime"};
    std::optional<murvex::test::ForeignReadOnlyTree> locked;
    murvex::test::TreeSnapshot before;
    pid_t pid = -1;
};

TEST_F(InstalledProgram, KeepsSettingsAndCachesInTheUsersFoldersAndNothingUnderThePrefix) {
    murvex::test::SiteSim sim(
        {MURVEX_SOURCE_DIR "/tools/sitesim/demo/routes.txt", MURVEX_FIXTURE_DIR "/sites/youku/routes.txt",
         MURVEX_FIXTURE_DIR "/sites/tudou/routes.txt", MURVEX_FIXTURE_DIR "/sites/56/routes.txt",
         MURVEX_FIXTURE_DIR "/sites/6room/routes.txt"});
    // The user's proxy setting, as the proxy dialog stores it; the source and type of a search.
    WriteFileBytes(Config() / "user.ini",
                   "[Proxy]\r\nvalue=" + sim.proxy() + "\r\nproxy=true\r\n[Search]\r\nsource=" +
                       platform::Utf8ToGbk("全部") + "\r\ntype=" + platform::Utf8ToGbk("专辑") + "\r\n");

    Start();
    // The catalogue comes through the user's proxy into the user's cache, where the tree is
    // built from.
    const fs::path xml = Cache() / "xml";
    ASSERT_TRUE(WaitFor([&] { return fs::exists(xml / "3.xml"); }))
        << ::testing::PrintToString(sim.RequestLines());
    EXPECT_EQ(ReadFileBytes(xml / "channel.xml"),
              ReadFileBytes(MURVEX_SOURCE_DIR "/tools/sitesim/demo/channel-list.xml"));
    EXPECT_EQ(ReadFileBytes(xml / "1.xml"),
              ReadFileBytes(MURVEX_SOURCE_DIR "/tools/sitesim/demo/channel-1.xml"));
    // Every folder could be made: no message box.
    EXPECT_EQ(RunCommand({"xwininfo", "-root", "-tree"}).output.find("\"parlow\": ("), std::string::npos);

    // A search handed over as a web page's link is cached under the user's cache folder and
    // remembered in the user's settings and history.
    // (The second instance's start-up ends on purpose once the link is handed over.)
    RunCommand({(prefix.path() / "bin/murvex").string(), "vexa://search/功夫"});
    const fs::path results = xml / "全部/专辑/功夫1.xml";
    EXPECT_TRUE(WaitFor([&] { return ReadFileBytes(results).find("<album") != std::string::npos; }))
        << ::testing::PrintToString(sim.RequestLines());
    EXPECT_TRUE(WaitFor([&] { return fs::exists(xml / "search.xml"); }));
    const std::string keyword = "keyword=" + platform::Utf8ToGbk("功夫") + "\r\n";
    EXPECT_NE(ReadFileBytes(Config() / "user.ini").find(keyword), std::string::npos);
    Stop();

    // After a restart the setting still holds: the catalogue is asked for through the proxy
    // again, and the search settings are where the program left them.
    sim.ClearLog();
    Start();
    EXPECT_TRUE(WaitFor([&] { return Contains(sim.RequestLines(), "xml.php?channel=list"); }));
    const std::string ini = ReadFileBytes(Config() / "user.ini");
    EXPECT_NE(ini.find("value=" + sim.proxy() + "\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find(keyword), std::string::npos) << ini;
    Stop();

    // zandel, started by the program, registered the handler in the user's folders only.
    EXPECT_TRUE(fs::exists(home.path() / ".local/share/applications/murvex-vexa.desktop"));
    EXPECT_EQ(murvex::test::Snapshot(prefix.path()), before);
}

TEST_F(InstalledProgram, ComesUpWhenTheCacheFolderCannotBeMade) {
    // A file stands where the cache folder belongs; the program says so (a message box the
    // test leaves open) and runs with its settings still kept.
    WriteFileBytes(home.path() / ".cache", "not a folder");
    Start();
    // The message box, with the application's caption, over the main window.
    EXPECT_TRUE(WaitFor(
        [] {
            return RunCommand({"xwininfo", "-root", "-tree"}).output.find("\"parlow\": (") !=
                   std::string::npos;
        },
        20));
    EXPECT_TRUE(fs::is_directory(Config()));
    EXPECT_EQ(ReadFileBytes(home.path() / ".cache"), "not a folder");
    EXPECT_EQ(murvex::test::Snapshot(prefix.path()), before);
}

}  // namespace
