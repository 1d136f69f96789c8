// A video played the way a user plays one: a double click on a video of the channel tree and
// a vexa://video/ link handed over, each ending in the site's embed player, which the
// simulator serves with a real film. The player's place must show a moving picture; the
// outside player gets the video's page and the program's proxy and never holds the window.
#include "app/mainfrm.h"
#include "app/resourceids.h"
#include "gui/framefixture.h"
#include "nav/navtreectrl.h"
#include "nav/navview.h"
#include "platform/codepage.h"
#include "platform/handoff.h"
#include "platform/proxy.h"
#include "app/core/linkhandoff.h"
#include "app/core/startup.h"
#include "player/pageresources.h"
#include "player/parlowview.h"
#include "player/playcommandsmenu.h"
#include "sites/lwbase.h"
#include "support/sitesim.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

using murvex::test::Pump;
using murvex::test::PumpUntil;
using murvex::test::ReadFileBytes;
using murvex::test::WriteFileBytes;

const std::string kVideoName = "功夫熊猫第1集";
const std::string kVideoPage = "http://v.youku.com/v_playlist/f1532o1p0.html";
// The player address the Youku adapter makes of the sample playlist page.
const std::string kPlayerQuery = "vid=41400120&Fid=1532&Pt=0&Ob=1";

// What the screen shows in rect, as an image. Read from the X server as a screenshot is
// (the toolkit's screen device does not see what the web engine draws).
wxImage Capture(const wxRect& rect) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("murvex-capture-" + std::to_string(getpid()) + ".png");
    const std::string command = "import -window root '" + file.string() + "' 2>/dev/null";
    wxImage image;
    if (std::system(command.c_str()) == 0) {
        image.LoadFile(wxString::FromUTF8(file.string()), wxBITMAP_TYPE_PNG);
    }
    std::filesystem::remove(file);
    return image.IsOk() ? image.GetSubImage(rect) : wxImage(rect.width, rect.height);
}

// Share of the pixels that are not (nearly) black.
double LitShare(const wxImage& image) {
    const unsigned char* p = image.GetData();
    const size_t pixels = static_cast<size_t>(image.GetWidth()) * image.GetHeight();
    size_t lit = 0;
    for (size_t i = 0; i < pixels; ++i, p += 3) {
        lit += p[0] + p[1] + p[2] > 60;
    }
    return pixels ? static_cast<double>(lit) / pixels : 0;
}

// Share of the pixels that changed between two pictures of the same place.
double ChangedShare(const wxImage& a, const wxImage& b) {
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    const size_t pixels = static_cast<size_t>(a.GetWidth()) * a.GetHeight();
    size_t changed = 0;
    for (size_t i = 0; i < pixels * 3; i += 3) {
        changed += std::abs(p[i] - q[i]) + std::abs(p[i + 1] - q[i + 1]) + std::abs(p[i + 2] - q[i + 2]) > 30;
    }
    return pixels ? static_cast<double>(changed) / pixels : 0;
}

class PlayVideoTest : public murvex::test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        std::filesystem::create_directories(program.path() / "xml");  // where the catalogue goes
        // The program reaches the simulator through its proxy option, as it reaches the sites.
        WriteFileBytes(program.path() / "user.ini",
                       "[Proxy]\r\nvalue=" + sim.proxy() + "\r\nproxy=true\r\n");
    }
    void TearDown() override {
        FrameFixture::TearDown();
        platform::SetProxyServer("");
    }

    CParlowView& Player() { return *static_cast<CParlowView*>(Frame().PlaybackPane()->Window()); }
    CNavView& Navigation() { return *static_cast<CNavView*>(Frame().NavigationPane()->Window()); }

    // Waits until the player's place shows a picture that is not black and moves: two
    // captures 1.5 s apart differ. Saves the second capture's screen as name.
    void ExpectMovingPicture(const std::string& name) {
        const wxRect area = Player().m_playerBrowser.GetScreenRect();
        ASSERT_GT(area.width, 100);
        ASSERT_GT(area.height, 100);
        double lit = 0, changed = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            const wxImage first = Capture(area);
            Pump(1500);
            const wxImage second = Capture(area);
            lit = LitShare(second);
            changed = ChangedShare(first, second);
            if (lit > 0.3 && changed > 0.02) {
                break;
            }
        }
        murvex::test::SaveScreenshot(name);
        EXPECT_GT(lit, 0.3) << "the player's place is black";
        EXPECT_GT(changed, 0.02) << "the picture does not move";
    }

    // Runs the start-up work, as the program does (the catalogue download among it), and
    // waits for the demo catalogue's video in the channel tree.
    wxTreeItemId CatalogueVideo();

    murvex::test::SiteSim sim{{MURVEX_SOURCE_DIR "/tools/sitesim/demo/routes.txt",
                               MURVEX_SOURCE_DIR "/tools/sitesim/media/routes.txt",
                               MURVEX_FIXTURE_DIR "/sites/youku/routes.txt"}};
};

bool Requested(murvex::test::SiteSim& sim, const std::string& text) {
    for (const std::string& line : sim.RequestLines()) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

wxTreeItemId FindLeaf(wxTreeCtrl* tree, const wxTreeItemId& under, const wxString& text) {
    wxTreeItemIdValue cookie;
    for (auto item = tree->GetFirstChild(under, cookie); item.IsOk(); item = tree->GetNextChild(under, cookie)) {
        if (tree->GetItemText(item) == text && !tree->ItemHasChildren(item)) {
            return item;
        }
        if (wxTreeItemId found = FindLeaf(tree, item, text); found.IsOk()) {
            return found;
        }
    }
    return {};
}

TEST_F(PlayVideoTest, DoubleClickAndHandedOverLinkPlayAMovingVideo) {
    CNavTreeCtrl* tree = Navigation().ChannelTree();
    const wxTreeItemId leaf = CatalogueVideo();
    ASSERT_TRUE(leaf.IsOk());
    // The idle player before the first play is the program's own page, not a black pane.
    EXPECT_EQ(Player().m_playerBrowser.GetLastAddress(), BuiltInPageAddress("idle"));
    Player().ShowPlayerPage();
    Pump(1500);
    murvex::test::SaveScreenshot("player-idle");
    EXPECT_GT(LitShare(Capture(Player().m_playerBrowser.GetScreenRect())), 0.3);

    // A real double click on the video's row.
    tree->EnsureVisible(leaf);
    wxRect row;
    ASSERT_TRUE(tree->GetBoundingRect(leaf, row, true));
    wxUIActionSimulator input;
    input.MouseMove(tree->ClientToScreen(wxPoint(row.x + row.width / 2, row.y + row.height / 2)));
    Pump(200);
    input.MouseDblClick();
    const std::string playerAddress = MakeResUrl(136, kPlayerQuery);
    ASSERT_TRUE(PumpUntil([&] { return Player().m_playerBrowser.GetLastAddress() == playerAddress; }, 30));
    EXPECT_TRUE(PumpUntil([&] { return Requested(sim, "/sitesim/demo.webm"); }, 30));
    ExpectMovingPicture("play-doubleclick");
    EXPECT_EQ(Player().CurrentVideoPage(), kVideoPage);

    // Back to the idle page, then the same video handed over by a link.
    Player().m_playerBrowser.Navigate(BuiltInPageAddress("idle"));
    Pump(1000);
    sim.ClearLog();
    bool done = false;
    std::thread sender([&] {
        platform::SendHandoff(app::kInstanceName,
                              app::MakeHandoffRecord("\"vexa://video/Title/atavaukacomaxav_playlistaxaf1532o1p0adaaha\""));
        done = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return done; }));
    sender.join();
    ASSERT_TRUE(PumpUntil([&] { return Player().m_playerBrowser.GetLastAddress() == playerAddress; }, 30));
    EXPECT_TRUE(PumpUntil([&] { return Requested(sim, "/sitesim/demo.webm"); }, 30));
    ExpectMovingPicture("play-handoff");
}

wxTreeItemId PlayVideoTest::CatalogueVideo() {
    Frame().OnInitialUpdate("");
    CNavTreeCtrl* tree = Navigation().ChannelTree();
    const wxString name = wxString::FromUTF8(kVideoName);
    wxTreeItemId leaf;
    EXPECT_TRUE(PumpUntil([&] { return (leaf = FindLeaf(tree, tree->GetRootItem(), name)).IsOk(); }, 30))
        << "the demo catalogue did not arrive: " << ::testing::PrintToString(sim.RequestLines());
    return leaf;
}

// A stand-in mpv first in PATH: it writes its arguments, one a line, and stays a while.
class StandInPlayer {
public:
    StandInPlayer() : m_oldPath(std::getenv("PATH") ? std::getenv("PATH") : "") {
        WriteFileBytes(m_folder.path() / "mpv",
                       "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" + Arguments().string() +
                           ".part\"\nmv \"" + Arguments().string() + ".part\" \"" + Arguments().string() +
                           "\"\nsleep 3\n");
        std::filesystem::permissions(m_folder.path() / "mpv", std::filesystem::perms::owner_all);
        setenv("PATH", (m_folder.path().string() + ":" + m_oldPath).c_str(), 1);
    }
    ~StandInPlayer() { setenv("PATH", m_oldPath.c_str(), 1); }
    std::filesystem::path Arguments() const { return m_folder.path() / "arguments"; }

private:
    murvex::test::TempDir m_folder{"murvex-mpv"};
    std::string m_oldPath;
};

TEST_F(PlayVideoTest, OutsidePlayerGetsThePageAndTheProxyWithoutHoldingTheWindow) {
    StandInPlayer mpv;
    std::vector<std::string> messages;
    Player().SetMessageShower([&](const std::string& text) { messages.push_back(text); });
    // Nothing played yet: the user is told so.
    Player().PlayOutside();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(mpv.Arguments()));

    Frame().OnCopyData(app::MakeHandoffRecord("\"vexa://video/Title/atavaukacomaxav_playlistaxaf1532o1p0adaaha\""));
    ASSERT_TRUE(PumpUntil([&] { return Player().CurrentVideoPage() == kVideoPage; }, 30));

    // The window goes on handling its events while the outside player runs.
    int ticks = 0;
    wxTimer heartbeat;
    heartbeat.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
    heartbeat.Start(50);
    const auto started = std::chrono::steady_clock::now();
    Player().PlayOutside();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
    ASSERT_TRUE(PumpUntil([&] { return std::filesystem::exists(mpv.Arguments()); }, 10));
    Pump(1000);  // the stand-in is still running
    EXPECT_GT(ticks, 10);
    EXPECT_EQ(ReadFileBytes(mpv.Arguments()), "--force-window=immediate\n--http-proxy=http://" + sim.proxy() +
                                                  "\n--ytdl-raw-options=proxy=[http://" + sim.proxy() + "]\n--\n" +
                                                  kVideoPage + "\n");
    EXPECT_EQ(messages.size(), 1u);

    // With the proxy off, no proxy options.
    std::filesystem::remove(mpv.Arguments());
    platform::SetProxyServer("");
    Player().PlayOutside();
    ASSERT_TRUE(PumpUntil([&] { return std::filesystem::exists(mpv.Arguments()); }, 10));
    EXPECT_EQ(ReadFileBytes(mpv.Arguments()), "--force-window=immediate\n--\n" + kVideoPage + "\n");

    // "打开原网页": the video's own page in the player; the commands still know the video.
    Player().OpenVideoPage();
    EXPECT_EQ(Player().m_playerBrowser.GetLastAddress(), kVideoPage);
    EXPECT_EQ(Player().CurrentVideoPage(), kVideoPage);

    // Without mpv: a message that says what to install, nothing started.
    setenv("PATH", "/nonexistent", 1);
    Player().PlayOutside();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages.back().find("mpv"), std::string::npos);
}

TEST_F(PlayVideoTest, TreeCommandsPlayTheChosenVideoOutsideOrOpenItsPage) {
    StandInPlayer mpv;
    CNavView& nav = Navigation();
    const wxTreeItemId leaf = CatalogueVideo();
    ASSERT_TRUE(leaf.IsOk());
    CNavTreeCtrl* tree = nav.ChannelTree();
    tree->EnsureVisible(leaf);
    wxRect row;
    ASSERT_TRUE(tree->GetBoundingRect(leaf, row, true));
    const wxPoint onLeaf(row.x + row.width / 2, row.y + row.height / 2);
    wxMenuItem* outside = nav.ContextMenu().FindItem(ids::MenuId(ID_PLAY_OUTSIDE));
    wxMenuItem* openPage = nav.ContextMenu().FindItem(ids::MenuId(ID_OPEN_VIDEO_PAGE));
    ASSERT_TRUE(outside && openPage);
    EXPECT_EQ(outside->GetItemLabelText(), wxString::FromUTF8("用外部播放器播放"));
    EXPECT_EQ(openPage->GetItemLabelText(), wxString::FromUTF8("打开原网页"));

    nav.PrepareContextMenu(wxPoint(-50, -50));  // no video there
    EXPECT_FALSE(outside->IsEnabled());
    EXPECT_FALSE(openPage->IsEnabled());
    nav.PrepareContextMenu(onLeaf);
    EXPECT_TRUE(outside->IsEnabled());
    EXPECT_TRUE(openPage->IsEnabled());
    EXPECT_TRUE(outside->GetHelp().empty());

    wxCommandEvent command(wxEVT_MENU, ids::MenuId(ID_PLAY_OUTSIDE));
    nav.GetEventHandler()->ProcessEvent(command);
    ASSERT_TRUE(PumpUntil([&] { return std::filesystem::exists(mpv.Arguments()); }, 10));
    EXPECT_NE(ReadFileBytes(mpv.Arguments()).find("--\n" + kVideoPage + "\n"), std::string::npos);

    wxCommandEvent open(wxEVT_MENU, ids::MenuId(ID_OPEN_VIDEO_PAGE));
    nav.GetEventHandler()->ProcessEvent(open);
    EXPECT_TRUE(PumpUntil([&] { return Player().m_playerBrowser.GetLastAddress() == kVideoPage; }, 10));
    EXPECT_EQ(Player().GetCurrentTab(), kPlayerTab);

    // Without mpv the command is shown disabled and says what to install.
    setenv("PATH", "/nonexistent", 1);
    nav.PrepareContextMenu(onLeaf);
    EXPECT_FALSE(outside->IsEnabled());
    EXPECT_TRUE(openPage->IsEnabled());
    EXPECT_NE(outside->GetHelp().find("mpv"), wxString::npos);
}

}  // namespace
