// A play link handed to the running window while the video's site holds the page: the
// sending process and the window's event loop must not wait for the site.
#include "app/core/startup.h"
#include "gui/framefixture.h"
#include "gui/heartbeat.h"
#include "platform/codepage.h"
#include "platform/handoff.h"
#include "platform/internet.h"
#include "platform/proxy.h"
#include "sites/lwbase.h"
#include "support/sitesim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using murvex::test::PumpUntil;

constexpr int kHoldMs = 3000;

using HandoffPlayDrill = murvex::test::FrameFixture;

TEST_F(HandoffPlayDrill, ThePageIsFetchedOffTheWindowThread) {
    CMainFrame& f = Frame();
    murvex::test::SiteSim sim;
    sim.AddRoute("v.youku.com", "/v_show/id_XNDE0MD00.html",
                 murvex::test::ReadFileBytes(std::string(MURVEX_FIXTURE_DIR) + "/sites/youku/player-show.html"));
    sim.SetDelay("v.youku.com", "/v_show/id_XNDE0MD00.html", kHoldMs);
    platform::SetProxyServer(sim.proxy());
    platform::MarkGuiThread();
    platform::ClearRequestsOnGuiThread();
    drill::Heartbeat heartbeat;
    ASSERT_TRUE(PumpUntil([&] { return heartbeat.Ticks() >= 2; }));  // it measures from its first tick

    // Sent from another thread, as a second process does, while this one serves the window.
    const auto start = Clock::now();
    std::atomic<bool> sent{false};
    std::thread sender([&] {
        // http://v.youku.com/v_show/id_XNDE0MD00.html in the link's address code.
        platform::SendHandoff(app::kInstanceName,
                              app::MakeHandoffRecord("\"vexa://video/Title/atavaukaacaaxav_showaxaid_XNDE0MD00adaaha\""));
        sent = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return sent.load(); }, 20));
    sender.join();
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(kHoldMs / 2)) << "the sender waited for the site";

    ASSERT_TRUE(PumpUntil([&] { return f.PlaybackPane()->LastPlayerAddress() == MakeResUrl(149, "vid=41400101"); }, 20));
    EXPECT_EQ(f.PlaybackPane()->GetTabText(1), platform::Utf8ToGbk("正在播放:") + "Title");
    // The play report follows; the notice browser's page may come through the simulator too.
    EXPECT_TRUE(PumpUntil([&] {
        const auto lines = sim.RequestLines();
        return std::any_of(lines.begin(), lines.end(),
                           [](const std::string& line) { return line.find("script=updatevcount") != std::string::npos; });
    }, 10)) << testing::PrintToString(sim.RequestLines());
    EXPECT_LT(heartbeat.LongestGap(), std::chrono::seconds(1))
        << std::chrono::duration_cast<std::chrono::milliseconds>(heartbeat.LongestGap()).count() << " ms, "
        << heartbeat.Ticks() << " ticks";
    EXPECT_EQ(platform::RequestsOnGuiThread(), std::vector<std::string>{});
    platform::SetProxyServer("");
}

}  // namespace
