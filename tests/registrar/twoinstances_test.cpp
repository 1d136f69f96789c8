#include "childprocess.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using murvex::test::ChildProcess;
using murvex::test::ReadFileBytes;

const std::string kPeer = HANDOFF_PEER;

// Two real processes meeting through the runtime folder of a temporary home.
class TwoInstances : public ::testing::Test {
protected:
    void SetUp() override { setenv("XDG_RUNTIME_DIR", m_runtime.path().c_str(), 1); }

    std::string LogPath(const char* who) const { return (m_runtime.path() / who).string(); }
    std::string Log(const char* who) const { return ReadFileBytes(LogPath(who)); }

    // Starts a peer in mode and waits until it says it is ready.
    std::unique_ptr<ChildProcess> StartReady(const char* mode) {
        auto child = std::make_unique<ChildProcess>(std::vector<std::string>{kPeer, mode, LogPath(mode)});
        for (int i = 0; i < 1000 && Log(mode).empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(Log(mode), "ready\n");
        return child;
    }

    std::optional<int> RunSecond(std::vector<std::string> raw = {}) {
        std::vector<std::string> argv{kPeer, "second", LogPath("second")};
        argv.insert(argv.end(), raw.begin(), raw.end());
        ChildProcess second(argv);
        return second.Wait();
    }

    murvex::test::TempDir m_runtime{"murvex-two"};
};

TEST_F(TwoInstances, SecondHandsItsCommandLineToTheFirstAndWaits) {
    auto first = StartReady("first");
    // The raw command line as a link produces it: the quoted link, GBK bytes unchanged.
    EXPECT_EQ(RunSecond({"\"vexa://search/\xCA\xD3\""}), 0);
    // The first's handler takes 300 ms; the record is in its log the moment the second ended.
    EXPECT_EQ(Log("first"), "ready\nraise\nrecord 1 22766578613a2f2f7365617263682fcad32200\n");
    EXPECT_EQ(Log("second"), "handed\n");
}

TEST_F(TwoInstances, SecondWithoutArgumentsOnlyAsksForRaise) {
    auto first = StartReady("first");
    EXPECT_EQ(RunSecond(), 0);
    EXPECT_EQ(Log("first"), "ready\nraise\n");
}

TEST_F(TwoInstances, AKilledFirstLeavesNothingBehindThatMatters) {
    {
        auto first = StartReady("first");
        first->Kill(SIGKILL);
        EXPECT_EQ(first->Wait(), std::nullopt);  // ended by the signal, without clean-up
    }
    EXPECT_EQ(RunSecond({"\"vexa://x\""}), 10);
    EXPECT_EQ(Log("second"), "first\n");
}

TEST_F(TwoInstances, MarkerWithoutWindowLetsTheSecondRunFully) {
    // A killed first leaves its socket file; then another holds the marker with no window.
    {
        auto first = StartReady("first");
        first->Kill(SIGKILL);
        first->Wait();
    }
    auto hold = StartReady("hold");
    EXPECT_EQ(RunSecond({"\"vexa://x\""}), 11);
    EXPECT_EQ(Log("second"), "full\n");
}

}  // namespace
