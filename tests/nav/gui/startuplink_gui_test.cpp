// The navigation pane's start-up work hands the document's link to the main frame, which
// takes it as a second instance's link: the first instance's "voq" link is shown, not played.
#include "app/core/parlowdoc.h"
#include "app/mainfrm.h"
#include "gui/framefixture.h"
#include "platform/codepage.h"
#include "platform/proxy.h"
#include "sites/lwbase.h"
#include "support/sitesim.h"

#include <gtest/gtest.h>

namespace {

using murvex::test::ReadFileBytes;

// http://v.youku.com/v_show/id_XNDE0MD00.html in the links' address code.
const std::string kPageCode = "atavaukaacaaxav_showaxaid_XNDE0MD00adaaha";
const std::string kPageRequest = "GET http://v.youku.com/v_show/id_XNDE0MD00.html HTTP/1.1";

class StartupLinkTest : public murvex::test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        sim.AddRoute("v.youku.com", "/v_show/id_XNDE0MD00.html",
                     ReadFileBytes(std::string(MURVEX_FIXTURE_DIR) + "/sites/youku/player-show.html"));
        murvex::test::WriteFileBytes(program.path() / "user.ini",
                                     "[Proxy]\r\nvalue=" + sim.proxy() + "\r\nproxy=true\r\n");
    }
    void TearDown() override {
        FrameFixture::TearDown();
        platform::SetProxyServer("");
    }
    bool PageRequested() {
        for (const std::string& line : sim.RequestLines()) {
            if (line == kPageRequest) {
                return true;
            }
        }
        return false;
    }

    murvex::test::SiteSim sim;
};

TEST_F(StartupLinkTest, TheFirstInstancesLinkReachesTheFrameAndIsNotPlayed) {
    // As the first instance gets it: the full path of a "qov" link, kept in the "voq" form.
    ASSERT_TRUE(document.OnOpenDocument("\\home\\u\\qov:\\video\\Title\\" + kPageCode, box));
    ASSERT_EQ(document.m_strLink, "voq://video/Title/" + kPageCode);
    CMainFrame& f = Frame();
    const std::string tabBefore = f.PlaybackPane()->GetTabText(1);
    const std::string playerBefore = f.PlaybackPane()->LastPlayerAddress();

    f.OnInitialUpdate(document.m_strLink);
    f.OnInitialUpdate("voq://search/KeyWord");
    murvex::test::Pump(300);
    EXPECT_FALSE(PageRequested());
    EXPECT_EQ(f.PlaybackPane()->GetTabText(1), tabBefore);
    EXPECT_EQ(f.PlaybackPane()->LastPlayerAddress(), playerBefore);
    EXPECT_NE(f.NavigationPane()->GetKeywordText(), "keyword");

    // The same way carries a link the frame acts on (a document never holds one): it plays.
    f.OnInitialUpdate("\"vexa://video/Title/" + kPageCode + "\"");
    // The page is fetched beside the window's thread; the pane changes follow.
    const std::string playing = platform::Utf8ToGbk("正在播放:") + "Title";
    EXPECT_TRUE(murvex::test::PumpUntil([&] { return f.PlaybackPane()->GetTabText(1) == playing; }));
    EXPECT_TRUE(PageRequested());
    // The play timer navigates the player on its next tick.
    EXPECT_TRUE(murvex::test::PumpUntil(
        [&] { return f.PlaybackPane()->LastPlayerAddress() == MakeResUrl(149, "vid=41400101"); }));
}

}  // namespace
