// The real program in a temporary program folder: start-up decisions, the single instance
// and the hand-off between two processes.
#include "support/murvexprocess.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <signal.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
using murvex::test::MurvexProcessTest;
using murvex::test::ReadFileBytes;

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

    // A kill closes the window as the user would: a normal end, the channel taken down.
    kill(first, SIGTERM);
    EXPECT_EQ(WaitForExit(first, 20), 0);
    for (const auto& entry : fs::recursive_directory_iterator(runtime.path())) {
        EXPECT_FALSE(entry.is_socket()) << entry.path();
    }
}

}  // namespace
