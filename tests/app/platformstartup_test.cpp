/*
 * Runs the protocol check against the real platform host. Each test points the registry at a
 * private folder through MURVEX_REGISTRY_DIR and gives the program folder a "zandel" script that
 * only touches a "ran" file next to itself. A missing "qov" key must start that script and record
 * urlreg=true in user.ini, while a present key with a stored keyword must do neither. A last test
 * pins the server report and page addresses.
 */
#include "app/core/messagebox.h"
#include "app/core/platformstartuphost.h"
#include "app/core/serverreports.h"
#include "app/core/settings.h"
#include "platform/registry.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;
using murvex::test::ReadFileBytes;
using murvex::test::TempDir;
using murvex::test::WriteFileBytes;

// Swallows every message, so no test waits on a box.
struct NoBox : app::IMessageBox {
    void Show(const std::string&, const std::string&) override {}
};

// A program folder whose "zandel" only leaves a mark that it ran.
struct ProgramFolder {
    TempDir program{"murvex-program"};
    TempDir registry{"murvex-registry"};
    ProgramFolder() {
        setenv("MURVEX_REGISTRY_DIR", registry.path().c_str(), 1);
        fs::path zandel = program.path() / "zandel";
        // The script writes beside its own path ($0), not in the working folder, so the mark lands
        // in the program folder wherever it is started from.
        WriteFileBytes(zandel, "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n");
        // owner_all grants read, write and execute, and execute is what lets the script be
        // launched directly.
        fs::permissions(zandel, fs::perms::owner_all);
    }
    bool RegistrarRan() const {
        // The registrar may finish after CheckProtocolRegistration returns, so this polls up to
        // 100 times at 50 ms, about five seconds, before giving up.
        for (int i = 0; i < 100 && !fs::exists(program.path() / "ran"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return fs::exists(program.path() / "ran");
    }
    std::string Ini() const { return ReadFileBytes(program.path() / "user.ini"); }
};

TEST(ProtocolCheckOnThePlatform, MissingKeyStartsTheProgramFoldersRegistrar) {
    ProgramFolder folder;
    app::ProfileSettings settings(app::SettingsPath(folder.program.dir()));
    settings.WriteText("Search", "keyword", "movie");
    NoBox box;
    app::PlatformStartupHost host(box);
    ASSERT_FALSE(host.CanOpenProtocolKey());

    // Started from another working folder, it still finds its own registrar.
    fs::path oldWorking = fs::current_path();
    fs::current_path(folder.registry.path());
    app::CheckProtocolRegistration(settings, host, folder.program.dir());
    fs::current_path(oldWorking);

    EXPECT_TRUE(folder.RegistrarRan());
    // The ini file uses CRLF line ends, so the section header and the key are matched with "\r\n"
    // between them.
    EXPECT_NE(folder.Ini().find("[install]\r\nurlreg=true"), std::string::npos) << folder.Ini();
}

TEST(ProtocolCheckOnThePlatform, PresentKeyAndKeywordStartNothing) {
    ProgramFolder folder;
    platform::RegKey key;
    ASSERT_EQ(platform::RegCreateKey(platform::RegKey::ClassesRoot(), "qov", "", key),
              platform::RegResult::Ok);
    app::ProfileSettings settings(app::SettingsPath(folder.program.dir()));
    settings.WriteText("Search", "keyword", "movie");
    NoBox box;
    app::PlatformStartupHost host(box);
    EXPECT_TRUE(host.CanOpenProtocolKey());
    app::CheckProtocolRegistration(settings, host, folder.program.dir());
    // A fixed wait gives a wrongly started script time to leave its mark before its absence is
    // checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(folder.program.path() / "ran"));
    EXPECT_EQ(folder.Ini().find("urlreg"), std::string::npos);
}

TEST(ServerReports, PlayCountAddressEncodesThePageAddress) {
    // Every character other than letters and digits, dots and underscores included, is
    // percent-encoded in the url parameter.
    EXPECT_EQ(app::PlayCountReportAddress("http://v.youku.com/v_show/id_1.html?a=1&b"),
              "http://www.lumio.cn/v/api.php?version=20081123&action=video&script=updatevcount"
              "&url=http%3A%2F%2Fv%2Eyouku%2Ecom%2Fv%5Fshow%2Fid%5F1%2Ehtml%3Fa%3D1%26b");
    EXPECT_EQ(app::HomePageAddress(), "http://www.lumio.cn/v/");
    EXPECT_EQ(app::ForumAddress(), "http://www.lumio.cn/bbs/forum-30-1.html");
}

}  // namespace
