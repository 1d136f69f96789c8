/*
 * Checks that ShellOpen starts a program, or hands an address to the desktop opener, without
 * waiting for it to finish. The started programs are small shell scripts. Each writes to a side
 * file and renames it into place, so WaitForFile never reads half a file.
 */
#include "platform/shell.h"

#include "platform/codepage.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

using murvex::test::ReadFileBytes;
using murvex::test::TempDir;
using murvex::test::WriteFileBytes;

// Waits up to five seconds for a file that a started program writes (whole, by rename).
std::string WaitForFile(const std::filesystem::path& path) {
    for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ReadFileBytes(path);
}

void WriteScript(const std::filesystem::path& path, const std::string& body) {
    WriteFileBytes(path, "#!/bin/sh\n" + body);
    // owner_all includes the execute bit, which the script needs to be started.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

TEST(Shell, ProgramIsStartedWithoutWaiting) {
    TempDir dir;
    const std::string folderGbk = "\xD3\xC5\xBF\xE1";  // 优酷
    std::filesystem::path folder = dir.path() / platform::GbkToUtf8(folderGbk);
    std::filesystem::path out = dir.path() / "out.txt";
    WriteScript(folder / "zandel", "sleep 1\necho \"$1|$2\" > \"$0.out\" && mv \"$0.out\" '" + out.string() + "'\n");

    auto start = std::chrono::steady_clock::now();
    // The path is given in GBK with a backslash separator and must lead to the UTF-8 folder made
    // above.
    ASSERT_TRUE(platform::ShellOpen(dir.dir() + folderGbk + "\\zandel", {"plain", "\xCA\xD3\xC6\xB5"}));
    // The script sleeps a second before writing, so a return within 900 ms shows ShellOpen did not
    // wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_EQ(WaitForFile(out), "plain|\xE8\xA7\x86\xE9\xA2\x91\n");  // arguments leave as UTF-8
}

TEST(Shell, AddressGoesToTheDesktopOpener) {
    TempDir dir;
    std::filesystem::path out = dir.path() / "opened.txt";
    WriteScript(dir.path() / "xdg-open", "echo \"$1\" > \"$0.out\" && mv \"$0.out\" '" + out.string() + "'\n");
    std::string oldPath = std::getenv("PATH");
    setenv("PATH", (dir.path().string() + ":" + oldPath).c_str(), 1);
    bool started = platform::ShellOpen("http://www.lumio.cn/bbs/forum-30-1.html");
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(started);
    EXPECT_EQ(WaitForFile(out), "http://www.lumio.cn/bbs/forum-30-1.html\n");
}

TEST(Shell, NothingToStartIsReported) {
    TempDir dir;
    EXPECT_FALSE(platform::ShellOpen(""));
    // A program that does not exist is reported as false.
    EXPECT_FALSE(platform::ShellOpen(dir.dir() + "no-such-program"));
}

}  // namespace
