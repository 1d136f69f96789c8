#include "player/parlowview.h"

#include "platform/codepage.h"
#include "platform/proxy.h"
#include "player/pageresources.h"
#include "player/webviewfactory.h"
#include "sites/lwbase.h"
#include "sites/service.h"
#include "support/closedport.h"
#include "support/sitesim.h"
#include "wxtestenv.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

using murvex::test::Evaluate;
using murvex::test::PumpUntil;

PaneRect RectOf(const wxWindow& window) {
    const wxRect r = window.GetRect();
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

// The web-content processes started by this test program (children of it or of its
// children), by their command name.
int CountWebProcesses() {
    std::set<int> tree{getpid()};
    int count = 0;
    bool grew = true;
    while (grew) {
        grew = false;
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            const std::string name = entry.path().filename();
            if (name.find_first_not_of("0123456789") != std::string::npos || tree.count(std::stoi(name))) {
                continue;
            }
            std::ifstream stat(entry.path() / "stat");
            std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
            const size_t close = text.rfind(')');
            std::istringstream rest(close == std::string::npos ? "" : text.substr(close + 2));
            char state = 0;
            int parent = 0;
            rest >> state >> parent;
            if (tree.count(parent)) {
                tree.insert(std::stoi(name));
                grew = true;
                count += text.find("(WebKitWebProces") != std::string::npos;
            }
        }
    }
    return count;
}

class RecordingMenuHost : public IContextMenuHost {
public:
    void ShowContextMenu(const wxPoint&) override { ++shown; }
    int shown = 0;
};

// A playback pane of 800 x 500 in a frame of its own.
class ParlowViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_frame = new wxFrame(nullptr, wxID_ANY, "playback");
        m_view = new CParlowView(m_frame);
        m_frame->SetClientSize(800, 500);
        m_frame->Show();
        m_view->SetSize(0, 0, 800, 500);
        PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    }
    void TearDown() override { m_frame->Destroy(); }

    void SendMouse(wxWindow* window, wxEventType type, wxPoint at) {
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.SetPosition(at);
        window->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* m_frame = nullptr;
    CParlowView* m_view = nullptr;
};

TEST_F(ParlowViewTest, StartsOnTheNoticeWithEveryBrowserOnItsFirstPage) {
    EXPECT_EQ(m_view->GetTabText(0), wxString::FromUTF8("节目导视"));
    EXPECT_EQ(m_view->GetTabText(1), wxString::FromUTF8("节目导视"));
    EXPECT_EQ(m_view->GetCurrentTab(), kNoticeTab);
    EXPECT_EQ(m_view->m_pCurrentBrowser, &m_view->m_noticeBrowser);

    EXPECT_EQ(m_view->m_playerBrowser.GetLastAddress(), BuiltInPageAddress("idle"));
    EXPECT_EQ(m_view->m_noticeBrowser.GetLastAddress(), std::string(kServiceBaseAddress) + "gonggao.php");
    EXPECT_EQ(m_view->m_bottomBrowser.GetLastAddress(), BuiltInPageAddress("strip"));
    EXPECT_EQ(m_view->m_playerBrowser.GetName(), "PLAYER");
    EXPECT_EQ(m_view->m_noticeBrowser.GetName(), "WEB");
    EXPECT_EQ(m_view->m_playerBrowser.GetId(), 12545);
    EXPECT_EQ(m_view->m_adBrowser.GetId(), 12547);
    // The idle player names the program and says how to start a video, over a background
    // that is not black.
    const std::string idleScript = "document.documentElement.getAttribute('data-page')==='done'?"
                                   "document.body.innerText.replace(/\\s+/g,' ').trim():''";
    EXPECT_TRUE(PumpUntil([&] { return !Evaluate(&m_view->m_playerBrowser, idleScript).empty(); }));
    EXPECT_EQ(Evaluate(&m_view->m_playerBrowser, idleScript), "murvex 双击右边的视频开始播放");
    EXPECT_NE(Evaluate(&m_view->m_playerBrowser, "getComputedStyle(document.body).backgroundImage"), "none");
    // The bottom strip draws the skin's picture that lies beside the program.
    const std::string stripScript = "getComputedStyle(document.body).backgroundImage";
    EXPECT_TRUE(PumpUntil([&] { return Evaluate(&m_view->m_bottomBrowser, stripScript).find("treebg") != std::string::npos; }));

    // No server answers here: the band falls back to the strip once the fetch is done.
    EXPECT_TRUE(PumpUntil([&] { return !m_view->m_adBrowser.GetLastAddress().empty(); }));
    EXPECT_EQ(m_view->m_adBrowser.GetLastAddress(), BuiltInPageAddress("strip"));
}

TEST_F(ParlowViewTest, AllBrowsersShareOneWebProcess) {
    // Four browsers and the view that serves the built-in pages: one engine process each
    // would be five.
    EXPECT_TRUE(PumpUntil([] { return CountWebProcesses() >= 1; }));
    PumpUntil([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_EQ(CountWebProcesses(), 1);
}

TEST_F(ParlowViewTest, TabsSwitchTheMainAreaAndHideTheOtherBrowser) {
    m_view->ShowPlayerPage();
    EXPECT_EQ(m_view->GetCurrentTab(), kPlayerTab);
    EXPECT_EQ(RectOf(m_view->m_playerBrowser), (PaneRect{-5, 20, 805, 460}));
    EXPECT_EQ(RectOf(m_view->m_adBrowser), (PaneRect{-5, 455, 805, 480}));
    EXPECT_EQ(m_view->m_noticeBrowser.GetSize(), wxSize(0, 0));
    EXPECT_FALSE(m_view->m_noticeBrowser.IsShown());
    EXPECT_TRUE(m_view->m_playerBrowser.IsShown());

    // A click on tab 0: the notice comes forward, the player keeps running unseen.
    SendMouse(m_view->GetTabStrip(), wxEVT_LEFT_UP, wxPoint(10, 10));
    EXPECT_EQ(m_view->GetCurrentTab(), kNoticeTab);
    EXPECT_EQ(RectOf(m_view->m_noticeBrowser), (PaneRect{-5, 20, 805, 480}));
    EXPECT_EQ(m_view->m_playerBrowser.GetSize(), wxSize(0, 0));
    EXPECT_FALSE(m_view->m_playerBrowser.IsShown());
    EXPECT_TRUE(m_view->m_noticeBrowser.IsShown());
    EXPECT_EQ(m_view->m_playerBrowser.GetLastAddress(), BuiltInPageAddress("idle"));

    SendMouse(m_view->GetTabStrip(), wxEVT_LEFT_UP, wxPoint(500, 10));
    EXPECT_EQ(m_view->GetCurrentTab(), kPlayerTab);
}

TEST_F(ParlowViewTest, CompactModeGivesThePlayerTheWholePane) {
    m_view->SetLayoutMode(kCompactMode);
    EXPECT_EQ(m_view->GetTabStrip()->GetSize().y, 0);
    EXPECT_EQ(RectOf(m_view->m_playerBrowser), (PaneRect{-5, 0, 805, 500}));
    EXPECT_EQ(RectOf(m_view->m_adBrowser), (PaneRect{-5, 495, 805, 500}));
    EXPECT_EQ(RectOf(m_view->m_bottomBrowser), (PaneRect{-5, 495, 805, 505}));

    m_view->SetLayoutMode(kFullMode);
    EXPECT_EQ(m_view->GetTabStrip()->GetSize().y, 20);
    EXPECT_EQ(RectOf(m_view->m_playerBrowser), (PaneRect{-5, 20, 805, 460}));
}

TEST_F(ParlowViewTest, AWorkerLabelsThePlayerTabThroughTheGuiThread) {
    const std::string playing = platform::Utf8ToGbk("正在播放:") + "abc";
    std::atomic<bool> done = false;
    std::thread worker([&] {
        m_view->ShowPlayerPage();
        m_view->SetTabText(1, playing);
        done = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(m_view->GetCurrentTab(), kPlayerTab);
    EXPECT_EQ(m_view->GetTabText(1), wxString::FromUTF8("正在播放:abc"));
    EXPECT_EQ(m_view->GetTabText(0), wxString::FromUTF8("节目导视"));
}

TEST_F(ParlowViewTest, RightClickShowsTheHostMenuOnThePlayerOnly) {
    RecordingMenuHost host;
    m_view->SetContextMenuHost(&host);
    m_view->ShowPlayerPage();
    wxUIActionSimulator input;
    const auto rightClick = [&](CWebBrowser2& browser, bool twice) {
        input.MouseMove(browser.ClientToScreen(wxPoint(browser.GetSize().x / 2, browser.GetSize().y / 2)));
        PumpUntil([] { return false; }, std::chrono::milliseconds(100));
        twice ? input.MouseDblClick(wxMOUSE_BTN_RIGHT) : input.MouseClick(wxMOUSE_BTN_RIGHT);
        PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    };
    struct Row {
        CWebBrowser2* browser;
        bool twice;
        int shown;  // the host's count after the click
    } rows[] = {
        {&m_view->m_playerBrowser, false, 1},
        {&m_view->m_adBrowser, false, 1},
        {&m_view->m_bottomBrowser, false, 1},
        {&m_view->m_playerBrowser, true, 3},  // press, then the double click
    };
    for (const Row& row : rows) {
        rightClick(*row.browser, row.twice);
        EXPECT_EQ(host.shown, row.shown) << row.browser->GetId() << (row.twice ? " double" : "");
    }
    m_view->ShowNoticePage();
    rightClick(m_view->m_noticeBrowser, false);
    EXPECT_EQ(host.shown, 3);

    // Nothing is filtered from a browser that passes right clicks.
    m_view->ShowPlayerPage();
    m_view->m_playerBrowser.m_bPassRightClicks = 1;
    rightClick(m_view->m_playerBrowser, false);
    EXPECT_EQ(host.shown, 3);
    EXPECT_FALSE(m_view->m_playerBrowser.FilterRightClick());
    m_view->m_playerBrowser.m_bPassRightClicks = 0;
    EXPECT_TRUE(m_view->m_noticeBrowser.FilterRightClick());
}

// The service's server answers through the proxy option: the band shows the advertisement
// address, and the notice browser reaches the server through the same proxy.
TEST(ParlowViewService, BandAndNoticeComeFromTheServiceThroughTheProxy) {
    murvex::test::SiteSim sim;
    sim.AddRoute("www.lumio.cn", "/v/ad.php?type=1", "<html><body>ad</body></html>");
    sim.AddRoute("www.lumio.cn", "/v/gonggao.php", "<html><body>notice</body></html>");
    platform::SetProxyServer(sim.proxy());
    ApplyProxyToWebViews();

    auto* frame = new wxFrame(nullptr, wxID_ANY, "service");
    auto* view = new CParlowView(frame);
    frame->Show();
    const std::string adAddress = std::string(kServiceBaseAddress) + "ad.php?type=1";
    EXPECT_TRUE(PumpUntil([&] { return !view->m_adBrowser.GetLastAddress().empty(); }));
    EXPECT_EQ(view->m_adBrowser.GetLastAddress(), adAddress);
    // Only the simulator can answer these pages: there is no other network here.
    EXPECT_TRUE(PumpUntil([&] { return Evaluate(&view->m_noticeBrowser, "document.body ? document.body.textContent : ''") == "notice"; }));
    EXPECT_TRUE(PumpUntil([&] { return Evaluate(&view->m_adBrowser, "document.body ? document.body.textContent : ''") == "ad"; }));

    frame->Destroy();
    platform::SetProxyServer("");
    ApplyProxyToWebViews();
}

// A change of the proxy option reaches browsers that already exist, with no further call:
// the menu's proxy commands and the start-up rule only set the option.
TEST(ParlowViewService, BrowsersFollowALaterChangeOfTheProxyOption) {
    murvex::test::SiteSim sim;
    sim.AddRoute("www.lumio.cn", "/v/gonggao.php", "<html><body>changed</body></html>");
    platform::SetProxyServer("");
    auto* frame = new wxFrame(nullptr, wxID_ANY, "proxy change");
    auto* view = new CParlowView(frame);
    frame->Show();

    platform::SetProxyServer(sim.proxy());
    view->ShowNoticePage();
    view->m_noticeBrowser.Navigate(std::string(kServiceBaseAddress) + "gonggao.php");
    EXPECT_TRUE(PumpUntil([&] { return Evaluate(&view->m_noticeBrowser, "document.body ? document.body.textContent : ''") == "changed"; }));

    frame->Destroy();
    platform::SetProxyServer("");
}

// Offline, the notice page and the band say so in the window's language, never with the
// engine's own error page; the retry link loads the page once the server answers again.
TEST(ParlowViewService, AnUnreachableServerShowsTheOwnOfflinePageWithARetry) {
    murvex::test::ClosedPort closed;
    platform::SetProxyServer("127.0.0.1:" + std::to_string(closed.port()));
    ApplyProxyToWebViews();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "offline");
    auto* view = new CParlowView(frame);
    frame->Show();
    auto text = [&](CWebBrowser2& browser, const char* id) {
        return Evaluate(&browser, std::string("(function(){var e=document.getElementById('") + id +
                                      "');return e?e.textContent:'';}())");
    };
    EXPECT_TRUE(PumpUntil([&] { return text(view->m_noticeBrowser, "offline") == "无法连接服务器"; }));
    EXPECT_EQ(text(view->m_noticeBrowser, "retry"), "重试");
    EXPECT_EQ(Evaluate(&view->m_noticeBrowser, "document.getElementById('retry').href"),
              std::string(kServiceBaseAddress) + "gonggao.php");

    murvex::test::SiteSim sim;
    sim.AddRoute("www.lumio.cn", "/v/gonggao.php", "<html><body>back</body></html>");
    sim.AddRoute("www.lumio.cn", "/v/ad.php?type=1", "<html><body>ad</body></html>");
    platform::SetProxyServer(sim.proxy());
    ApplyProxyToWebViews();
    // The engine takes the new way to the web a moment later: a page through it first.
    view->m_adBrowser.Navigate(std::string(kServiceBaseAddress) + "ad.php?type=1");
    ASSERT_TRUE(PumpUntil([&] { return Evaluate(&view->m_adBrowser, "document.body ? document.body.textContent : ''") == "ad"; }));
    Evaluate(&view->m_noticeBrowser, "document.getElementById('retry').click()");
    EXPECT_TRUE(PumpUntil([&] { return Evaluate(&view->m_noticeBrowser, "document.body ? document.body.textContent : ''") == "back"; }));

    frame->Destroy();
    platform::SetProxyServer("");
    ApplyProxyToWebViews();
}

}  // namespace
