// The navigation view's window while its advertisement check, a search (with its keyword
// report), a catalogue update and a play are all stuck on servers that hold their answers: the window's event loop must
// go on handling events, and no request may be made on its thread.
#include "nav/navview.h"

#include "app/panes.h"
#include "app/wxtext.h"
#include "drillsim.h"
#include "gui/heartbeat.h"
#include "gui/wxtestenv.h"
#include "nav/navpane.h"
#include "nav/navtreectrl.h"
#include "nav/programfolders.h"
#include "nav/serveraddress.h"
#include "platform/internet.h"
#include "platform/paths.h"
#include "platform/proxy.h"
#include "player/webbrowser2.h"
#include "sites/searchrun.h"
#include "support/sitesim.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/frame.h>

#include <algorithm>
#include <chrono>
#include <mutex>

using murvex::test::PumpUntil;

namespace {

using Clock = std::chrono::steady_clock;

const std::string kKeyword = "\xB9\xA6\xB7\xF2";  // 功夫
const std::string kServer = "www.lumio.cn";
// The video in the cached channel file; its host's page is held, so playing it waits.
const std::string kPlayablePage = "http://v.youku.com/v_show/id_XNDE0MD00.html";
constexpr int kHoldMs = 3000;  // how long each stuck server holds its answer

// Keeps only the last player address. The mutex guards it, so the address can be written and read
// from different threads; every other member does nothing.
class RecordingPlayback : public IPlaybackPane {
public:
    wxWindow* Window() override { return nullptr; }
    void ShowPlayerPage() override {}
    void SetTabText(int, const std::string&) override {}
    std::string GetTabText(int) const override { return {}; }
    void SetLayoutMode(int) override {}
    void NavigatePlayer(const std::string& address) override {
        std::lock_guard lock(m_mutex);
        m_player = address;
    }
    std::string LastPlayerAddress() const override {
        std::lock_guard lock(m_mutex);
        return m_player;
    }

private:
    mutable std::mutex m_mutex;
    std::string m_player;
};

std::string Target(const std::string& address) { return address.substr(std::string("http://").size() + kServer.size()); }

class LivenessDrill : public ::testing::Test {
protected:
    void SetUp() override {
        // Every fetch, held or not, goes through the simulator.
        platform::SetProxyServer(sim.proxy());
        // The tree background bitmap is copied into the program folder.
        murvex::test::WriteFileBytes(program.path() / "skins" / "treebg.bmp",
                                     murvex::test::ReadFileBytes(MURVEX_SOURCE_DIR "/data/skins/treebg.bmp"));
        // The catalogue of the previous run, with one playable video.
        const std::string declaration = "<?xml version=\"1.0\" encoding=\"gb2312\"?>";
        // One channel, cid 7. Its file holds album Kungfu with video Show, which the test reaches
        // by taking the first child three times.
        murvex::test::WriteFileBytes(platform::NativePath(ChannelListPath(program.dir())),
                                     declaration + "<list><channel cid=\"7\" name=\"News\"/></list>");
        murvex::test::WriteFileBytes(platform::NativePath(ChannelFilePath(program.dir(), "7")),
                                     declaration + "<channel><album name=\"Kungfu\" url=\"http://a/k\" pic=\"\">"
                                                   "<video name=\"Show\" url=\"" + kPlayablePage +
                                                   "\" pic=\"\"/></album></channel>");
        // Held: the advertisement, the channel list, the keyword report, Youku's album search
        // page and the video page.
        sim.AddRoute(kServer, Target(serveraddress::Advertisement(3)), "<html>ad</html>");
        // The route exists before the delay, so the advertisement comes after 3 s rather than
        // never.
        sim.SetDelay(kServer, Target(serveraddress::Advertisement(3)), kHoldMs);
        sim.AddRoute(kServer, Target(serveraddress::ChannelList()), declaration + "<list/>");
        sim.SetDelay(kServer, Target(serveraddress::ChannelList()), kHoldMs);
        sim.SetDelay(kServer, Target(serveraddress::KeywordReport(kKeyword, kSourceAll)), kHoldMs);
        sim.SetDelay("so.youku.com", "/search_playlist/q_%E5%8A%9F%E5%A4%AB_orderby_1_page_1.html", kHoldMs);
        sim.SetDelay("v.youku.com", "/v_show/id_XNDE0MD00.html", kHoldMs);
        // Marks this thread as the GUI thread, so requests made on it are recorded and can be
        // checked at the end.
        platform::MarkGuiThread();
    }
    // The view is shut down before its frame is destroyed; the pump lets the destruction run.
    void TearDown() override {
        if (frame) {
            view->Shutdown();
            frame->Destroy();
            murvex::test::Pump(100);
        }
        platform::SetProxyServer("");
    }

    // Loaded with the four sites' route files, so the search has pages to fetch once Youku's is
    // released.
    murvex::test::SiteSim sim{drill::SiteRouteFiles()};
    murvex::test::TempDir program{"murvex-drill-liveness"};
    RecordingPlayback playback;
    // Raw pointers: the frame is destroyed in TearDown, and only when it was created.
    wxFrame* frame = nullptr;
    CNavView* view = nullptr;
};

TEST_F(LivenessDrill, TheEventLoopRunsWhileEveryOperationIsStuck) {
    const auto created = Clock::now();
    frame = new wxFrame(nullptr, wxID_ANY, "liveness", wxPoint(0, 0), wxSize(260, 700));
    view = new CNavView(frame, program.dir(), &playback);  // asks for the advertisement
    frame->Show();
    // The advertisement is held for 3000 ms, so creation must take under 2000 ms.
    EXPECT_LT(Clock::now() - created, std::chrono::milliseconds(kHoldMs * 2 / 3)) << "creating it waited for a server";
    drill::Heartbeat heartbeat;
    // Two ticks first, because the gap is measured only from the first tick.
    ASSERT_TRUE(PumpUntil([&] { return heartbeat.Ticks() >= 2; }));  // it measures from its first tick
    const auto start = Clock::now();

    view->OnUpdate();  // the catalogue update, held at the channel list
    CNavTreeCtrl* channels = view->ChannelTree();
    wxTreeItemIdValue cookie;
    // Root, then News, then Kungfu, then Show: the first child at each level of the cached
    // catalogue.
    const auto news = channels->GetFirstChild(channels->GetRootItem(), cookie);
    const auto album = channels->GetFirstChild(news, cookie);
    const auto video = channels->GetFirstChild(album, cookie);
    ASSERT_TRUE(video.IsOk());
    // Activating the video item starts the play, as a double click would.
    wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, channels, video);
    channels->GetEventHandler()->ProcessEvent(activate);  // the play, held at the video page

    view->KeywordBox()->SetValue(GbkToWx(kKeyword));
    view->SourceBox()->SetValue(Ui("全部"));
    view->TypeBox()->SetValue(Ui("专辑"));
    wxCommandEvent press(wxEVT_BUTTON, CNavView::IDC_SEARCH);
    view->FindWindow(CNavView::IDC_SEARCH)->GetEventHandler()->ProcessEvent(press);  // held at Youku
    // Starting all three operations must take under 1500 ms, half of each hold.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(kHoldMs / 2)) << "starting them waited for a server";

    // While all three wait, the loop handles the heartbeat.
    ASSERT_TRUE(PumpUntil([&] { return Clock::now() - start > std::chrono::milliseconds(kHoldMs - 500); }, 10));
    // The video page is still held, so no player address has arrived yet.
    EXPECT_TRUE(playback.LastPlayerAddress().empty()) << "the play was not held";
    EXPECT_EQ(view->Pane().Search().RunningSearches(), 1);
    // A free loop ticks about 50 times in 2500 ms; more than half of that, 25, is required.
    EXPECT_GT(heartbeat.Ticks(), (kHoldMs - 500) / 50 / 2);
    EXPECT_LT(heartbeat.LongestGap(), std::chrono::seconds(1));

    // Then each of them ends.
    ASSERT_TRUE(PumpUntil([&] {
        // Each operation stops its own timer when it ends; 60 s allows for the search asking every
        // site in turn.
        return !view->Timer(NavTimer::Search).IsRunning() && !view->Timer(NavTimer::Play).IsRunning() &&
               !view->Timer(NavTimer::ChannelList).IsRunning();
    }, 60));
    // The play finished once the video page was released.
    EXPECT_NE(playback.LastPlayerAddress().find("/149?vid="), std::string::npos) << playback.LastPlayerAddress();
    EXPECT_LT(heartbeat.LongestGap(), std::chrono::seconds(1));
    // The held advertisement page still arrived at its address.
    EXPECT_EQ(view->Advertisement()->GetLastAddress(), serveraddress::Advertisement(3));
    // Nothing above made a request on the window's thread.
    EXPECT_EQ(platform::RequestsOnGuiThread(), std::vector<std::string>{});
    // The keyword report may come after the search ends, so it is awaited rather than checked
    // once.
    EXPECT_TRUE(PumpUntil([&] {
        const auto lines = sim.RequestLines();
        const std::string report = "GET " + serveraddress::KeywordReport(kKeyword, kSourceAll) + " HTTP/1.1";
        return std::find(lines.begin(), lines.end(), report) != lines.end();
    })) << "no keyword report";
}

}  // namespace
