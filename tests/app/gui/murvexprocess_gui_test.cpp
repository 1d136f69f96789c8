// The real program in a temporary program folder: start-up decisions, the single instance
// and the hand-off between two processes.
#include "support/murvexprocess.h"
#include "support/sitesim.h"

#include <gtest/gtest.h>

#include <algorithm>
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
using murvex::test::WriteFileBytes;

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

    // A second start hands its link over and ends with success; so does one without
    // arguments.
    EXPECT_EQ(WaitForExit(Start({"vexa://search/KeyWord"}), 20), 0);
    EXPECT_EQ(WaitForExit(Start({}), 20), 0);
    EXPECT_FALSE(WaitForExit(first, 0.2).has_value());  // the first one still runs

    // A kill closes the window as the user would: a normal end, the channel taken down.
    kill(first, SIGTERM);
    EXPECT_EQ(WaitForExit(first, 20), 0);
    for (const auto& entry : fs::recursive_directory_iterator(runtime.path())) {
        EXPECT_FALSE(entry.is_socket()) << entry.path();
    }
}

// A program folder whose user.ini sends every request to the simulator.
class LinkProcessTest : public MurvexProcessTest {
protected:
    void SetUp() override {
        MurvexProcessTest::SetUp();
        WriteFileBytes(program.path() / "user.ini", "[Search]\r\nkeyword=x\r\n[Proxy]\r\nvalue=" + sim.proxy() +
                                                        "\r\nproxy=true\r\n");
        sim.AddRoute("v.youku.com", "/v_show/id_XNDE0MD00.html",
                     ReadFileBytes(fs::path(MURVEX_FIXTURE_DIR) / "sites/youku/player-show.html"));
    }
    // True once the simulator received a request line containing part.
    bool Requested(const std::string& part, double seconds = 30) {
        for (int i = 0; i < seconds * 20; ++i) {
            const auto lines = sim.RequestLines();
            if (std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.find(part) != std::string::npos; })) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << part << " not in " << testing::PrintToString(sim.RequestLines());
        return false;
    }

    murvex::test::SiteSim sim;
};

// The keyword report of a search: what the search box held when the search ran.
std::string KeywordReport(const std::string& encodedKeyword) {
    return "action=keyword&script=add&keyword=" + encodedKeyword + "&source=";
}

TEST_F(LinkProcessTest, AFirstInstanceSearchesItsLink) {
    pid_t first = Start({"vexa://search/KungFu"});
    ASSERT_TRUE(WaitForWindow());
    EXPECT_TRUE(Requested(KeywordReport("kungfu")));
    EXPECT_FALSE(WaitForExit(first, 0.2).has_value());

    // A second instance hands over what a browser sends: the keyword percent-encoded as
    // UTF-8. The running one searches the decoded keyword (GBK on the wire to the server).
    EXPECT_EQ(WaitForExit(Start({"vexa://search/%E5%8A%9F%E5%A4%AB"}), 20), 0);
    EXPECT_TRUE(Requested(KeywordReport("%B9%A6%B7%F2")));
}

TEST_F(LinkProcessTest, AFirstInstancePlaysItsLink) {
    // http://v.youku.com/v_show/id_XNDE0MD00.html in the link's address code; the capitals
    // of the page address reach the site as they are.
    Start({"vexa://video/Title/atavaukaacaaxav_showaxaid_XNDE0MD00adaaha"});
    ASSERT_TRUE(WaitForWindow());
    EXPECT_TRUE(Requested("GET http://v.youku.com/v_show/id_XNDE0MD00.html HTTP/1.1"));
    // Reported only once the page gave its player address.
    EXPECT_TRUE(Requested("script=updatevcount&url=http%3A%2F%2Fv%2Eyouku%2Ecom%2Fv%5Fshow%2Fid%5FXNDE0MD00%2Ehtml "));
}

}  // namespace
