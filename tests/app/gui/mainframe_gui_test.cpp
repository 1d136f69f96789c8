/*
 * Builds a main frame over a temporary program folder and checks its geometry in full and compact
 * modes, the proxy state it takes from user.ini at creation, the menu toggles and their keys, and
 * the hand-off channel. It also follows how handed-over links reach the navigation and playback
 * panes. Hand-offs are sent from a second thread through the real channel while the test thread
 * pumps events. Playing links go through a site simulator set as the proxy, so the exact request
 * lines can be checked.
 */
#include "app/core/framegeometry.h"
#include "app/core/parlowdoc.h"
#include "app/core/startup.h"
#include "app/mainfrm.h"
#include "app/mysplitterwnd.h"
#include "app/skinengine.h"
#include "app/resourceids.h"
#include "gui/controlfit.h"
#include "gui/framefixture.h"
#include "platform/codepage.h"
#include "platform/proxy.h"
#include "sites/lwbase.h"
#include "support/sitesim.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/treectrl.h>
#include <wx/webview.h>

#include <cstdlib>
#include <memory>
#include <thread>

namespace {

using murvex::test::PumpUntil;
using murvex::test::ReadFileBytes;
using murvex::test::TempDir;
using murvex::test::WriteFileBytes;

// The size of the first display's client area, against which the mode rectangles are placed.
wxSize WorkArea() { return wxDisplay(0u).GetClientArea().GetSize(); }

using FrameTest = murvex::test::FrameFixture;

TEST_F(FrameTest, OpensCentredWithBothPanesAndDirectAccessWhenNoServerIsStored) {
    // A server set before the frame exists must be cleared, because the fresh user.ini stores
    // none.
    platform::SetProxyServer("127.0.0.2:9");
    CMainFrame& f = Frame();
    // Full mode is 750 by 520 at the position FullModeRect derives from the work-area size.
    app::FrameRect expected = app::FullModeRect(WorkArea().x, WorkArea().y);
    EXPECT_EQ(f.GetRect(), wxRect(expected.x, expected.y, 750, 520));
    EXPECT_EQ(f.Mode(), 1);
    EXPECT_TRUE(f.PlaybackPane()->Window()->IsShown());
    EXPECT_TRUE(f.NavigationPane()->Window()->IsShown());
    int client = f.GetClientSize().x;
    // The navigation pane takes the right 250 pixels, and playback gets the rest of the client
    // width.
    EXPECT_EQ(f.PlaybackPane()->Window()->GetSize().x, client - 250);
    EXPECT_EQ(f.NavigationPane()->Window()->GetPosition().x, client - 250 + 1);  // 1-pixel bar
    EXPECT_TRUE(f.IsHandoffListening());

    // Creation writes the proxy as off in the [Proxy] section, with CRLF line ends.
    EXPECT_NE(Ini().find("[Proxy]\r\nproxy=false"), std::string::npos) << Ini();
    EXPECT_EQ(platform::GetProxyServer(), "");
    EXPECT_TRUE(Checked(ids::ID_NO_PROXY));
    EXPECT_FALSE(Checked(ids::ID_USE_PROXY));
    EXPECT_TRUE(Checked(ids::ID_FULL_MODE));
    murvex::test::SaveScreenshot("mainframe-full");
}

TEST_F(FrameTest, StoredServerSwitchedOnAtCreation) {
    // The file can be written before the first Frame() call because the fixture builds the frame
    // lazily.
    WriteFileBytes(program.path() / "user.ini", "[Proxy]\r\nvalue=127.0.0.3:9\r\nproxy=true\r\n");
    Frame();
    EXPECT_EQ(platform::GetProxyServer(), "127.0.0.3:9");
    EXPECT_TRUE(Checked(ids::ID_USE_PROXY));
    EXPECT_FALSE(Checked(ids::ID_NO_PROXY));
    Frame().OnNoProxy();
    EXPECT_EQ(platform::GetProxyServer(), "");
    EXPECT_NE(Ini().find("proxy=false"), std::string::npos);
}

TEST_F(FrameTest, AServerWithoutAddressCountsAsNoneAtCreation) {
    // The value holds a colon and nothing else, so even with proxy=true no server is switched on.
    WriteFileBytes(program.path() / "user.ini", "[Proxy]\r\nvalue=:\r\nproxy=true\r\n");
    Frame();
    EXPECT_EQ(platform::GetProxyServer(), "");
    EXPECT_TRUE(Checked(ids::ID_NO_PROXY));
}

TEST_F(FrameTest, CompactThenFullModeGivesBackTheCentredWindowWithBothPanes) {
    CMainFrame& f = Frame();
    f.OnCompactMode();
    murvex::test::Pump(200);
    EXPECT_EQ(f.Mode(), 3);
    // Compact mode is 300 by 300 with its corner at the work area's width and height less 400; on
    // a 1920 by 1080 work area that is (1520, 680).
    EXPECT_EQ(f.GetRect(), wxRect(WorkArea().x - 400, WorkArea().y - 400, 300, 300));
    EXPECT_FALSE(f.NavigationPane()->Window()->IsShown());
    EXPECT_EQ(f.PlaybackPane()->Window()->GetSize().x, f.GetClientSize().x);
    EXPECT_TRUE(Checked(ids::ID_COMPACT_MODE));
    EXPECT_FALSE(Checked(ids::ID_FULL_MODE));
    // Nothing shown is cut: the navigation pane's controls are hidden with it.
    const std::vector<std::string> none;
    EXPECT_EQ(murvex::test::CutControls(&f), none);
    murvex::test::SaveScreenshot("mainframe-compact");

    f.OnFullMode();
    murvex::test::Pump(200);
    app::FrameRect expected = app::FullModeRect(WorkArea().x, WorkArea().y);
    EXPECT_EQ(f.GetRect(), wxRect(expected.x, expected.y, 750, 520));
    EXPECT_TRUE(f.NavigationPane()->Window()->IsShown());
    EXPECT_EQ(f.PlaybackPane()->Window()->GetSize().x, f.GetClientSize().x - 250);
    EXPECT_TRUE(Checked(ids::ID_FULL_MODE));
    EXPECT_FALSE(Checked(ids::ID_COMPACT_MODE));
    EXPECT_EQ(murvex::test::CutControls(&f), none);
}

TEST_F(FrameTest, NarrowFullModeLeavesTheColumnsAsTheyWere) {
    CMainFrame& f = Frame();
    int before = f.Splitter()->GetColumnIdeal(0);
    // Shrinking the client to 300 by 400 must not change the first column's ideal width.
    f.SetClientSize(300, 400);
    murvex::test::Pump(200);
    EXPECT_EQ(f.Splitter()->GetColumnIdeal(0), before);
}

TEST_F(FrameTest, AlwaysOnTopAndCloseSmallWindowToggle) {
    CMainFrame& f = Frame();
    f.OnAlwaysOnTop();
    EXPECT_TRUE(Checked(ids::ID_ALWAYS_ON_TOP));
    // The flag is checked on the window style itself, not only on the menu tick.
    EXPECT_TRUE(f.GetWindowStyleFlag() & wxSTAY_ON_TOP);
    f.OnAlwaysOnTop();
    EXPECT_FALSE(Checked(ids::ID_ALWAYS_ON_TOP));
    EXPECT_FALSE(f.GetWindowStyleFlag() & wxSTAY_ON_TOP);

    f.OnCloseSmallWindow();
    EXPECT_TRUE(Checked(ids::ID_CLOSE_SMALL_WINDOW));
    // Closing the small window sets its height to 0 and stores it under [Window] as MiniWinHight;
    // the second toggle gives back 100.
    EXPECT_EQ(f.NavigationPane()->GetMiniWinHeight(), 0);
    EXPECT_NE(Ini().find("[Window]\r\nMiniWinHight=0"), std::string::npos) << Ini();
    f.OnCloseSmallWindow();
    EXPECT_FALSE(Checked(ids::ID_CLOSE_SMALL_WINDOW));
    EXPECT_EQ(f.NavigationPane()->GetMiniWinHeight(), 100);
    EXPECT_NE(Ini().find("MiniWinHight=100"), std::string::npos) << Ini();
}

TEST_F(FrameTest, TheViewMenuShowsItsKeysAndF11AndEscapeSwitchTheMode) {
    CMainFrame& f = Frame();
    const struct {
        int command, flags, key;
    } keys[] = {
        {ids::ID_FULL_MODE, wxACCEL_NORMAL, WXK_ESCAPE},     {ids::ID_COMPACT_MODE, wxACCEL_NORMAL, WXK_F11},
        {ids::ID_FIND_KEYWORD, wxACCEL_CTRL, 'F'},           {ids::ID_PREV_PAGE, wxACCEL_NORMAL, WXK_PAGEUP},
        {ids::ID_NEXT_PAGE, wxACCEL_NORMAL, WXK_PAGEDOWN},
    };
    for (const auto& k : keys) {
        wxMenuItem* item = f.GetMenuBar()->FindItem(ids::MenuId(k.command));
        ASSERT_NE(item, nullptr) << k.command;
        // GetAccel returns a new entry owned by the caller, or null when the item has no key;
        // unique_ptr deletes it.
        std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        ASSERT_TRUE(accel) << k.command << " " << item->GetItemLabel().utf8_string();
        EXPECT_EQ(accel->GetFlags(), k.flags) << k.command;
        EXPECT_EQ(accel->GetKeyCode(), k.key) << k.command;
    }

    // A menu command sent to the frame's handler stands in for the key, since the accelerators
    // checked above map each key to that command.
    auto press = [&](int command) {
        wxCommandEvent event(wxEVT_MENU, ids::MenuId(command));
        f.GetEventHandler()->ProcessEvent(event);
        murvex::test::Pump(100);
    };
    // Escape in the full mode leaves the window where the user put it.
    f.Move(10, 10);
    murvex::test::Pump(100);
    press(ids::ID_FULL_MODE);
    // The full-mode command, given while already in full mode, keeps the moved position instead of
    // placing the window again.
    EXPECT_EQ(f.GetPosition(), wxPoint(10, 10));
    EXPECT_TRUE(Checked(ids::ID_FULL_MODE));
    press(ids::ID_COMPACT_MODE);  // F11
    EXPECT_EQ(f.Mode(), 3);
    // The compact command toggles: a second F11 returns to mode 1 and moves the tick back to full
    // mode.
    press(ids::ID_COMPACT_MODE);  // F11 again
    EXPECT_EQ(f.Mode(), 1);
    EXPECT_TRUE(Checked(ids::ID_FULL_MODE));
    EXPECT_FALSE(Checked(ids::ID_COMPACT_MODE));
    press(ids::ID_COMPACT_MODE);
    press(ids::ID_FULL_MODE);  // Escape
    EXPECT_EQ(f.Mode(), 1);
    EXPECT_TRUE(f.NavigationPane()->Window()->IsShown());
    // Without a search the page keys change nothing.
    press(ids::ID_NEXT_PAGE);
    press(ids::ID_PREV_PAGE);
    EXPECT_EQ(f.Mode(), 1);
}

TEST_F(FrameTest, SmallWindowTickFollowsTheNavigationPaneAtInitialUpdate) {
    CMainFrame& f = Frame();
    // The pane reads the small window's height from user.ini at every initial update.
    for (int height : {0, 100}) {
        // The file is replaced before each OnInitialUpdate; a height of 0 then ticks the close
        // item and 100 clears it.
        WriteFileBytes(program.path() / "user.ini", "[Window]\r\nMiniWinHight=" + std::to_string(height) + "\r\n");
        f.OnInitialUpdate("");
        EXPECT_EQ(f.NavigationPane()->GetMiniWinHeight(), height);
        EXPECT_EQ(Checked(ids::ID_CLOSE_SMALL_WINDOW), height == 0);
    }
}

TEST_F(FrameTest, DeleteHistoryEmptiesTheProgramFoldersCaches) {
    WriteFileBytes(program.path() / "xml/search.xml", "s");
    WriteFileBytes(program.path() / "cache/page", "c");
    Frame().OnDeleteHistory();
    EXPECT_FALSE(std::filesystem::exists(program.path() / "xml/search.xml"));
    EXPECT_FALSE(std::filesystem::exists(program.path() / "cache/page"));
    // The files in the xml and cache folders are removed, while the xml folder itself stays.
    EXPECT_TRUE(std::filesystem::is_directory(program.path() / "xml"));
}

// Sends a record through the real channel from another thread, as a second process does,
// while this thread serves the GUI.
void HandOver(const std::string& commandLine) {
    // The sender sets done after SendHandoff returns, and meanwhile this thread keeps pumping
    // events so the frame can take the record; join waits for the thread in any case.
    bool done = false;
    std::thread sender([&] {
        platform::SendHandoff(app::kInstanceName, app::MakeHandoffRecord(commandLine));
        done = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return done; }));
    sender.join();
}

TEST_F(FrameTest, HandedOverSearchAndPlayLinksReachThePanes) {
    CMainFrame& f = Frame();
    HandOver("\"vexa://search/KeyWord\"");
    // The search keyword reaches the navigation pane in lower case.
    EXPECT_EQ(f.NavigationPane()->GetKeywordText(), "keyword");
    // What a browser hands over: the keyword percent-encoded as UTF-8.
    HandOver("\"vexa://search/%E5%8A%9F%E5%A4%AB\"");
    // The percent-encoded UTF-8 bytes are decoded and shown as GBK text.
    EXPECT_EQ(f.NavigationPane()->GetKeywordText(), platform::Utf8ToGbk("功夫"));

    // The page address keeps its capitals: the site knows it only so.
    murvex::test::SiteSim sim;
    sim.AddRoute("v.youku.com", "/v_show/id_XNDE0MD00.html",
                 ReadFileBytes(std::string(MURVEX_FIXTURE_DIR) + "/sites/youku/player-show.html"));
    // Making the simulator the proxy sends both the page fetch and the play report to it rather
    // than to the network.
    platform::SetProxyServer(sim.proxy());
    // http://v.youku.com/v_show/id_XNDE0MD00.html in the link's address code.
    HandOver("\"vexa://video/Title/atavaukaacaaxav_showaxaid_XNDE0MD00adaaha\"");
    // The page is fetched and the play reported off the window's thread.
    EXPECT_TRUE(PumpUntil([&] { return f.PlaybackPane()->LastPlayerAddress() == MakeResUrl(149, "vid=41400101"); }));
    // Two requests are expected: the page itself, then the view-count report.
    EXPECT_TRUE(PumpUntil([&] { return sim.RequestLines().size() == 2; }));
    platform::SetProxyServer("");
    EXPECT_EQ(f.PlaybackPane()->GetTabText(1), platform::Utf8ToGbk("正在播放:") + "Title");
    // The report carries the page address percent-encoded, with dots and underscores as %2E and
    // %5F.
    EXPECT_EQ(sim.RequestLines(),
              (std::vector<std::string>{
                  "GET http://v.youku.com/v_show/id_XNDE0MD00.html HTTP/1.1",
                  "GET http://www.lumio.cn/v/api.php?version=20081123&action=video&script="
                  "updatevcount&url=http%3A%2F%2Fv%2Eyouku%2Ecom%2Fv%5Fshow%2Fid%5FXNDE0MD00%2Ehtml"
                  " HTTP/1.1"}));

    // Clearing the log means any request made by the next three links would show.
    sim.ClearLog();
    std::string before = f.PlaybackPane()->GetTabText(1);
    // A link with another scheme, a plain file path and a video link with other address code must
    // each leave the tab, the keyword and the log untouched.
    HandOver("\"qov://video/Other/atavaukaacaaxav_showaxaid_xadaaha\"");
    HandOver("\"/home/user/file.txt\"");
    HandOver("\"vexa://video/Evil/atawwwadaevilacaaxaxadaaha\"");
    murvex::test::Pump(700);  // past a tick of the play timer
    EXPECT_EQ(f.PlaybackPane()->GetTabText(1), before);
    EXPECT_EQ(f.NavigationPane()->GetKeywordText(), platform::Utf8ToGbk("功夫"));
    EXPECT_TRUE(sim.RequestLines().empty());
}

// The player's web view, by the window name the playback view gives it.
wxWebView* PlayerView(CMainFrame& frame) {
    // The player is found by window name below the frame and cast to a web view; a null result
    // fails at the assertion that follows.
    return dynamic_cast<wxWebView*>(wxWindow::FindWindowByName("PLAYER", &frame));
}

TEST_F(FrameTest, AHandedOverPlayThatFailsShowsTheNoticeAndNeverAFile) {
    CMainFrame& f = Frame();
    wxWebView* player = PlayerView(f);
    ASSERT_NE(player, nullptr);
    murvex::test::SiteSim sim;
    // One page answers 404 and the other resets the connection, two failures that must end the
    // same way.
    sim.SetStatus("v.youku.com", "/v_show/id_XGone.html", 404, "<html>gone</html>");
    sim.SetReset("v.youku.com", "/v_show/id_XReset.html");
    platform::SetProxyServer(sim.proxy());
    const std::string failed = platform::Utf8ToGbk("连接失败");
    for (const std::string id : {"XGone", "XReset"}) {
        SCOPED_TRACE(id);
        const std::string page = "http://v.youku.com/v_show/id_" + id + ".html";
        // The notice is resource 145, with the failed page address passed as errorurl.
        const std::string notice = MakeResUrl(145, "errorurl=" + page);
        HandOver("\"vexa://video/T/atavaukaacaaxav_showaxaid_" + id + "adaaha\"");
        std::vector<std::string> shown;
        EXPECT_TRUE(PumpUntil([&] {
            const std::string url = player->GetCurrentURL().utf8_string();
            // Each distinct URL the player shows while waiting is recorded, so the check below
            // sees every step.
            if (shown.empty() || shown.back() != url) shown.push_back(url);
            return f.PlaybackPane()->LastPlayerAddress() == notice && url.find("errorurl=") != std::string::npos &&
                   url.find(id) != std::string::npos;
        })) << testing::PrintToString(shown);
        EXPECT_EQ(f.PlaybackPane()->GetTabText(1), failed);
        for (const std::string& url : shown) {
            // rfind at position 0 is a prefix test: no shown URL may start with file:.
            EXPECT_NE(url.rfind("file:", 0), 0u) << url;
        }
    }
    platform::SetProxyServer("");
    // Nothing was reported for a play that did not happen.
    for (const std::string& line : sim.RequestLines()) {
        EXPECT_EQ(line.find("updatevcount"), std::string::npos) << line;
    }
}

TEST_F(FrameTest, ChannelClosesWithTheWindow) {
    Frame();
    frame->Close(true);
    murvex::test::Pump(200);
    // Close(true) forces the close, and clearing the pointer keeps TearDown from destroying the
    // frame a second time.
    frame = nullptr;
    // With the window gone, sending to the instance name fails, which shows that the channel
    // closed with it.
    EXPECT_FALSE(platform::SendHandoff(app::kInstanceName, std::nullopt));
}

// Depth-first walk from window that gathers every tree control, window itself included.
void CollectTrees(wxWindow* window, std::vector<wxTreeCtrl*>& trees) {
    if (auto* tree = dynamic_cast<wxTreeCtrl*>(window)) {
        trees.push_back(tree);
    }
    for (wxWindow* child : window->GetChildren()) {
        CollectTrees(child, trees);
    }
}

TEST_F(FrameTest, SkinsLeaveTheTreesLightTextOverTheirPicture) {
    SkinEngineStart(nullptr, nullptr, std::string(MURVEX_SOURCE_DIR) + "/data/skins/king/skin.u3");
    std::vector<wxTreeCtrl*> trees;
    CollectTrees(&Frame(), trees);
    SkinEngineApplyTheme(50.0f, 1.0f);
    // The frame holds exactly two tree controls, and after the theme both show light text of 245,
    // 245, 245.
    ASSERT_EQ(trees.size(), 2u);
    for (wxTreeCtrl* tree : trees) {
        EXPECT_EQ(tree->GetForegroundColour(), wxColour(245, 245, 245));
    }
    SkinEngineStop();
}

}  // namespace
