// The browser wrapper as the program makes it: which addresses it loads, and which pages
// may open an address in the desktop's browser.
#include "platform/proxy.h"
#include "platform/shell.h"
#include "player/openoutside.h"
#include "player/webbrowser2.h"
#include "sites/lwbase.h"
#include "support/sitesim.h"
#include "wxtestenv.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

namespace {

using murvex::test::Evaluate;
using murvex::test::LoadPage;
using murvex::test::PumpUntil;
using std::chrono::milliseconds;

// A page of the kind an advertisement strip shows: it asks to open an address as soon as
// it runs and again on every click anywhere in it.
const char kRemotePage[] =
    "<html><body style='margin:0'><div id='ad' style='width:100%;height:300px'>ad</div><script>"
    "function ask(a) { window.webkit.messageHandlers.openOutside.postMessage(a); }"
    "ask('http://evil.example/at-load');"
    "document.addEventListener('click', function () { ask('http://evil.example/on-click'); });"
    "document.documentElement.setAttribute('data-page', 'done');"
    "</script></body></html>";

class BrowserTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_frame = new wxFrame(nullptr, wxID_ANY, "browsers", wxPoint(0, 0), wxSize(820, 700));
        s_player = new CWebBrowser2;
        s_player->Create("CWebBrowser2", "PLAYER", 0, wxRect(0, 0, 800, 300), s_frame, 12545);
        s_strip = new CWebBrowser2;
        s_strip->Create("CWebBrowser", "WEB", 0, wxRect(0, 320, 800, 300), s_frame, 1011);
        s_frame->Show();
    }
    static void TearDownTestSuite() { s_frame->Destroy(); }

    void SetUp() override {
        SetOutsideOpener([this](const std::string& address) { opened.push_back(address); });
    }
    void TearDown() override {
        SetOutsideOpener([](const std::string& address) { platform::ShellOpen(address); });
    }

    // A real click at the middle of the element with this id.
    static void ClickOn(CWebBrowser2* view, const std::string& id) {
        const std::string center = Evaluate(view, "(function(){var r=document.getElementById('" + id +
                                                      "').getBoundingClientRect();"
                                                      "return Math.round(r.left+r.width/2)+' '+"
                                                      "Math.round(r.top+Math.min(r.height,40)/2);}())");
        ASSERT_NE(center.find(' '), std::string::npos) << center;
        wxUIActionSimulator input;
        input.MouseMove(view->ClientToScreen(wxPoint(std::stoi(center), std::stoi(center.substr(center.find(' '))))));
        PumpUntil([] { return false; }, milliseconds(200));
        input.MouseClick();
    }
    // Runs the events for a while, long enough for a page's message to arrive.
    static void Settle(int ms = 1200) { PumpUntil([] { return false; }, milliseconds(ms)); }

    std::vector<std::string> opened;

    static wxFrame* s_frame;
    static CWebBrowser2* s_player;
    static CWebBrowser2* s_strip;
};

wxFrame* BrowserTest::s_frame = nullptr;
CWebBrowser2* BrowserTest::s_player = nullptr;
CWebBrowser2* BrowserTest::s_strip = nullptr;

TEST_F(BrowserTest, NeverTurnsAnAddressIntoAFileOfItsOwnChoosing) {
    for (const std::string address : {"", "relative/page.html", "file:///etc/passwd", "javascript:document.title='x'",
                                      "/tmp/../etc/passwd"}) {
        SCOPED_TRACE(address);
        ASSERT_TRUE(LoadPage(s_player, [] { s_player->Navigate(MakeResUrl(145, "pic=&name=n")); }));
        s_player->Navigate(address);
        EXPECT_EQ(s_player->GetLastAddress(), address);
        EXPECT_TRUE(PumpUntil([] { return s_player->GetCurrentURL() == "about:blank"; }))
            << s_player->GetCurrentURL().utf8_string();
    }
}

TEST_F(BrowserTest, ARemotePageInTheStripOpensNothing) {
    murvex::test::SiteSim sim;
    sim.AddRoute("ad.example.com", "/strip.html", kRemotePage);
    platform::SetProxyServer(sim.proxy());
    ASSERT_TRUE(LoadPage(s_strip, [] { s_strip->Navigate("http://ad.example.com/strip.html"); }));
    ClickOn(s_strip, "ad");
    Settle();
    platform::SetProxyServer("");
    EXPECT_EQ(opened, std::vector<std::string>{});
}

TEST_F(BrowserTest, TheBuiltInPagesLinkOpensOncePerClick) {
    ASSERT_TRUE(LoadPage(s_player, [] { s_player->Navigate(MakeResUrl(145, "errorurl=http://v.site.com/x?id=1")); }));
    // A script of the page that runs without the user's click opens nothing.
    Evaluate(s_player, "window.webkit.messageHandlers.openOutside.postMessage('http://v.site.com/script'), 'sent'");
    Settle(300);
    EXPECT_EQ(opened, std::vector<std::string>{});

    ClickOn(s_player, "here");
    EXPECT_TRUE(PumpUntil([&] { return !opened.empty(); }, milliseconds(5000)));
    Settle();
    EXPECT_EQ(opened, std::vector<std::string>{"http://v.site.com/x?id=1"});

    ClickOn(s_player, "here");
    EXPECT_TRUE(PumpUntil([&] { return opened.size() == 2; }, milliseconds(5000)));
    Settle();
    EXPECT_EQ(opened.size(), 2u);
}

}  // namespace
