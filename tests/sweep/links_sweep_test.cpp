// Links from outside: 100 KB long, with control characters, with a NUL inside the hand-off
// record; read by the link hand-off and sent over the hand-off channel.
#include "app/core/commandline.h"
#include "app/core/linkhandoff.h"
#include "app/core/startup.h"
#include "platform/handoff.h"
#include "platform/proxy.h"
#include "sites/lwbase.h"
#include "support/recordinghandoff.h"
#include "support/sitesim.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

namespace {

using RecordingTarget = murvex::test::RecordingHandoffTarget;

// "http://v.youku.com/" in the link's address code, followed by what the case adds.
const std::string kYoukuCode = "atavaukaacaaxa";

std::vector<std::string> HandOver(const std::string& rawCommandLine) {
    RecordingTarget target;
    app::CarryOutHandoff(app::MakeHandoffRecord(rawCommandLine), target);
    return target.calls;
}

std::vector<std::string> Searched(const std::string& keyword) { return {"search " + keyword}; }

std::vector<std::string> Played(const std::string& title, const std::string& address) {
    return {"play " + title + " " + address};
}

TEST(LinkSweep, ControlCharactersInLinks) {
    const struct {
        const char* what;
        std::string link;
        std::vector<std::string> calls;
    } cases[] = {
        // A keyword is only text: it goes to the keyword box as it came (line breaks are
        // flattened where it is stored).
        {"search with CR LF", "vexa://search/a\r\nb", Searched("a\r\nb")},
        {"search with ESC and DEL", "vexa://search/a\x1b[2J\x7f", Searched("a\x1b[2j\x7f")},
        {"search with TAB", "vexa://search/a\tb", Searched("a\tb")},
        // A title is only a label.
        {"title with ESC", "vexa://video/t\x1bx/" + kYoukuCode + "v", Played("t\x1bx", "http://v.youku.com/v")},
        // An address on a site's page host is played whatever follows the host; the fetch
        // sends the control characters percent-encoded (below).
        {"address with CR LF", "vexa://video/t/" + kYoukuCode + "v\r\nx-injected:1",
         Played("t", "http://v.youku.com/v\r\nx-injected:1")},
        {"address with ESC and DEL", "vexa://video/t/" + kYoukuCode + "v\x1b\x7f", Played("t", "http://v.youku.com/v\x1b\x7f")},
        {"host with CR LF", "vexa://video/t/atavaukaacaa\r\nhost:evil", {}},
        // The record's text ends at its first NUL.
        {"NUL inside the record", std::string("vexa://search/ab\0cd", 19), Searched("ab")},
        {"NUL before the action", std::string("vexa:/\0/search/k", 16), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HandOver("\"" + c.link + "\""), c.calls) << c.what;
    }
}

TEST(LinkSweep, HundredKilobyteLinksAreReadWhole) {
    const std::string keyword(100 * 1024, 'k');
    EXPECT_EQ(HandOver("\"vexa://search/" + keyword + "\""), Searched(keyword));
    const std::string tail(100 * 1024, 'x');
    EXPECT_EQ(HandOver("\"vexa://video/t/" + kYoukuCode + tail + "\""), Played("t", "http://v.youku.com/" + tail));
    EXPECT_EQ(HandOver("\"vexa://" + std::string(100 * 1024, '/') + "\""), std::vector<std::string>{});
}

// The raw command line of a second instance as a running one receives it.
class LinkChannel : public ::testing::Test {
protected:
    std::vector<std::string> Received(const std::vector<std::string>& args) {
        std::string raw = app::RawCommandLine(args);
        std::optional<platform::HandoffRecord> record;
        if (!raw.empty()) record = app::MakeHandoffRecord(raw);
        std::atomic<bool> sent{false};
        std::thread sender([&] {
            outcome = platform::SendHandoff("DASKO", record);
            sent = true;
        });
        std::vector<std::string> received;
        // The window's event loop, in short: serve whatever waits until the sender is done.
        while (!sent) {
            listener->ServePending([&] { received.push_back("raise"); },
                                  [&](const platform::HandoffRecord& r) {
                                      received.push_back(std::to_string(r.tag) + " " + r.data);
                                  });
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        sender.join();
        return received;
    }
    void SetUp() override {
        setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        listener.emplace("DASKO", nullptr);
        ASSERT_TRUE(listener->IsListening());
    }

    murvex::test::TempDir runtime{"murvex-sweep-runtime"};
    std::atomic<bool> outcome{false};
    std::optional<platform::HandoffListener> listener;
};

TEST_F(LinkChannel, ControlCharactersTravelUnchanged) {
    const std::string link = "vexa://search/a\r\nb\x1b\x7f";
    EXPECT_EQ(Received({link}), (std::vector<std::string>{"raise", "1 \"" + link + "\"" + std::string(1, '\0')}));
    EXPECT_TRUE(outcome);
}

TEST_F(LinkChannel, ALinkTooLongForTheChannelStillRaisesTheRunningWindow) {
    // Sent, the sender would start a second full instance beside the running one.
    EXPECT_EQ(Received({"vexa://search/" + std::string(100 * 1024, 'k')}), std::vector<std::string>{"raise"});
    EXPECT_TRUE(outcome);
    const std::string largest = "vexa://search/" + std::string(64 * 1024 - 17, 'k');  // quotes and NUL: 64 KiB
    EXPECT_EQ(Received({largest}).size(), 2u);
}

TEST(LinkSweep, AFetchSendsTheControlCharactersOfAnAddressEncoded) {
    murvex::test::SiteSim sim;
    platform::SetProxyServer(sim.proxy());
    FetchPageText("http://v.youku.com/v\r\nX-Injected: 1\r\n\r\nGET /x");
    FetchPageText("http://v.youku.com/v\x1b\x7f");
    platform::SetProxyServer("");
    // One request line per fetch: nothing was smuggled in as a header or a request.
    EXPECT_EQ(sim.RequestLines(),
              (std::vector<std::string>{"GET http://v.youku.com/v%0D%0AX-Injected:%201%0D%0A%0D%0AGET%20/x HTTP/1.1",
                                        "GET http://v.youku.com/v%1B%7F HTTP/1.1"}));
}

}  // namespace
