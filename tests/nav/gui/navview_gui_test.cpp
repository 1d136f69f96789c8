// The navigation view in a window of its own, against the simulator as the sites and the
// service's server, over a temporary program folder.
#include "nav/navview.h"

#include "app/panes.h"
#include "app/pictureex.h"
#include "app/resourceids.h"
#include "app/wxtext.h"
#include "gui/controlfit.h"
#include "gui/wxtestenv.h"
#include "nav/navpane.h"
#include "nav/navtexts.h"
#include "nav/navtreectrl.h"
#include "nav/navviewtabs.h"
#include "nav/resultloader.h"
#include "nav/serveraddress.h"
#include "platform/codepage.h"
#include "platform/proxy.h"
#include "player/webbrowser2.h"
#include "sites/searchrun.h"
#include "support/sitesim.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>

#include <algorithm>
#include <mutex>

using murvex::test::Pump;
using murvex::test::PumpUntil;
using murvex::test::SiteSim;
using murvex::test::TempDir;

namespace {

const std::string kKeyword = "\xB9\xA6\xB7\xF2";  // 功夫
const std::string kServer = "www.lumio.cn";
const std::string kPlayablePage = "http://v.youku.com/v_show/id_XNDE0MD00.html";

std::vector<std::string> SiteRoutes() {
    std::vector<std::string> routes;
    for (const char* site : {"youku", "6room", "tudou", "56"}) {
        routes.push_back(std::string(MURVEX_FIXTURE_DIR) + "/sites/" + site + "/routes.txt");
    }
    return routes;
}

// The playback pane as far as the navigation view uses it.
class RecordingPlayback : public IPlaybackPane {
public:
    wxWindow* Window() override { return nullptr; }
    void ShowPlayerPage() override { Log("playerpage"); }
    void SetTabText(int index, const std::string& text) override { Log("tab" + std::to_string(index) + ":" + text); }
    std::string GetTabText(int) const override { return {}; }
    void SetLayoutMode(int) override {}
    void NavigatePlayer(const std::string& address) override { Log("player:" + address); }
    std::string LastPlayerAddress() const override {
        std::lock_guard lock(m_mutex);
        for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it) {
            if (it->rfind("player:", 0) == 0) {
                return it->substr(7);
            }
        }
        return {};
    }
    std::vector<std::string> Calls() const {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_calls.clear();
    }

private:
    void Log(const std::string& call) {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(call);
    }
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

class NavViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetProxyServer(sim.proxy());
        murvex::test::WriteFileBytes(program.path() / "skins" / "treebg.bmp",
                                     murvex::test::ReadFileBytes(MURVEX_SOURCE_DIR "/data/skins/treebg.bmp"));
        std::filesystem::create_directories(program.path() / "xml");
    }
    void TearDown() override {
        if (frame) {
            view->Shutdown();
            frame->Destroy();
            Pump(100);
        }
        platform::SetProxyServer("");
    }
    // The view in a frame 260 x 700, after its start-up work.
    CNavView& View() {
        if (!frame) {
            frame = new wxFrame(nullptr, wxID_ANY, "navview", wxPoint(0, 0), wxSize(260, 700));
            view = new CNavView(frame, program.dir(), &playback);
            frame->Show();
            view->OnUpdate();
            Pump(200);
        }
        return *view;
    }
    std::string Label(wxWindow* control) { return WxToGbk(control->GetLabel()); }
    std::string Status() { return Label(View().StatusButton()); }
    std::vector<std::string> TopLevelTexts(CNavTreeCtrl* tree) {
        std::vector<std::string> texts;
        wxTreeItemIdValue cookie;
        for (auto item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
             item = tree->GetNextChild(tree->GetRootItem(), cookie)) {
            texts.push_back(WxToGbk(tree->GetItemText(item)));
        }
        return texts;
    }
    // The leaves of tree, depth first. The leaves of a shut album are made when it opens:
    // every node is opened first.
    std::vector<wxTreeItemId> Leaves(CNavTreeCtrl* tree, wxTreeItemId under = {}) {
        std::vector<wxTreeItemId> leaves;
        if (!under.IsOk()) {
            tree->ExpandAll(true);
            under = tree->GetRootItem();
        }
        wxTreeItemIdValue cookie;
        for (auto item = tree->GetFirstChild(under, cookie); item.IsOk(); item = tree->GetNextChild(under, cookie)) {
            if (tree->ItemHasChildren(item)) {
                auto below = Leaves(tree, item);
                leaves.insert(leaves.end(), below.begin(), below.end());
            } else {
                leaves.push_back(item);
            }
        }
        return leaves;
    }
    void Activate(CNavTreeCtrl* tree, const wxTreeItemId& item) {
        wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, tree, item);
        tree->GetEventHandler()->ProcessEvent(event);
    }
    // A point on the row of item, in the tree's client coordinates.
    wxPoint PointOn(CNavTreeCtrl* tree, const wxTreeItemId& item) {
        tree->EnsureVisible(item);
        wxRect row;
        EXPECT_TRUE(tree->GetBoundingRect(item, row, true));
        return row.GetPosition() + wxPoint(2, row.height / 2);
    }
    bool Requested(const std::string& address) {
        const auto lines = sim.RequestLines();
        return std::count(lines.begin(), lines.end(), "GET " + address + " HTTP/1.1") == 1;
    }
    void ServeCatalogue() {
        sim.AddRoute(kServer, "/v/xml.php?channel=list",
                     "<?xml version=\"1.0\" encoding=\"gb2312\"?><list><channel cid=\"7\" name=\"News\"/>"
                     "<channel cid=\"8\" name=\"Empty\"/></list>");
        sim.AddRoute(kServer, "/v/xml.php?cid=7",
                     "<?xml version=\"1.0\" encoding=\"gb2312\"?><channel>"
                     "<album name=\"Kungfu\" url=\"http://a/k\" pic=\"http://a/k.jpg\">"
                     "<video name=\"Show\" url=\"" + kPlayablePage + "\" pic=\"http://a/s.jpg\"/>"
                     "<video name=\"Gone\" url=\"http://v.youku.com/v_show/id_none.html\" pic=\"\"/></album>"
                     "<album name=\"Single\" url=\"http://a/single\" pic=\"http://a/single.jpg\"/>"
                     "<album name=\"Third\" url=\"http://a/t\" pic=\"\"/></channel>");
        sim.AddRoute(kServer, "/v/xml.php?cid=8", "<?xml version=\"1.0\" encoding=\"gb2312\"?><channel/>");
    }
    bool CatalogueShown() {
        return PumpUntil([&] {
            return Status() == Gbk("更新完成") && TopLevelTexts(View().ChannelTree()).size() == 2;
        }, 30);
    }

    SiteSim sim{SiteRoutes()};
    TempDir program{"murvex-navview"};
    RecordingPlayback playback;
    wxFrame* frame = nullptr;
    CNavView* view = nullptr;
};

TEST_F(NavViewTest, CreatesItsControlsWithTheirIdsCaptionsAndLayout) {
    CNavView& v = View();
    const std::pair<int, std::string> captions[] = {
        {CNavView::IDC_SEARCH, Gbk("搜")},      {CNavView::IDC_PREV_PAGE, Gbk("上一页")},
        {CNavView::IDC_NEXT_PAGE, Gbk("下一页")}, {CNavView::IDC_PAGE, ""},
        {CNavView::IDC_FOUND, ""},
    };
    for (const auto& [id, caption] : captions) {
        wxWindow* control = v.FindWindow(id);
        ASSERT_NE(control, nullptr) << id;
        EXPECT_EQ(Label(control), caption) << id;
    }
    EXPECT_EQ(v.SourceBox()->GetCount(), 5u);
    EXPECT_EQ(WxToGbk(v.SourceBox()->GetString(1)), Gbk("6房间"));
    EXPECT_EQ(WxToGbk(v.SourceBox()->GetValue()), Gbk("优酷"));
    EXPECT_EQ(WxToGbk(v.TypeBox()->GetValue()), Gbk("专辑"));
    EXPECT_FALSE(v.PrevButton()->IsEnabled());
    EXPECT_FALSE(v.NextButton()->IsEnabled());
    EXPECT_FALSE(v.BusyAnimation()->IsShown());
    EXPECT_EQ(v.FindWindow(CNavView::IDC_PREVIEW)->GetName(), "PLAYER");
    EXPECT_TRUE(v.ChannelTree()->HasBackgroundBitmap());
    EXPECT_EQ(v.ChannelTree()->GetForegroundColour(), wxColour(245, 245, 245));

    // The channel tree is shown first; the other tree takes no room.
    const wxSize size = v.GetClientSize();
    EXPECT_EQ(v.CurrentTree(), v.ChannelTree());
    EXPECT_EQ(v.ChannelTree()->GetRect(), wxRect(0, 60, size.x, size.y - 100 - 40 - 60));
    EXPECT_FALSE(v.SearchTree()->IsShown());
    EXPECT_EQ(v.Preview()->GetRect(), wxRect(0, size.y - 122, size.x, 100));

    v.SetMiniWinHeight(0);
    EXPECT_EQ(v.PrevButton()->GetPosition().y, size.y - 40);
    EXPECT_FALSE(v.Preview()->IsShown());

    // A click beside the tabs changes nothing; the second tab shows the search tree.
    EXPECT_EQ(v.Tabs()->HitTest(wxPoint(v.Tabs()->GetSize().x - 2, 5)), -1);
    v.ShowSearchTab();
    EXPECT_EQ(v.Tabs()->GetCurSel(), 1);
    EXPECT_TRUE(v.SearchTree()->IsShown());
    EXPECT_FALSE(v.ChannelTree()->IsShown());
    EXPECT_EQ(v.SearchTree()->GetPosition(), wxPoint(0, 60));

    // A right click on empty tree space leaves only the list commands.
    v.PrepareContextMenu(wxPoint(5, v.SearchTree()->GetSize().y - 5));
    EXPECT_EQ(v.ContextItem(), 0u);
    const std::pair<int, bool> enabled[] = {
        {CNavView::ID_REPORT_ERROR, false}, {CNavView::ID_DOWNLOAD_VIDEO, false}, {CNavView::ID_UPDATE_LIST, true},
        {CNavView::ID_EXPAND_LIST, true},   {CNavView::ID_COLLAPSE_LIST, true},
    };
    for (const auto& [command, on] : enabled) {
        EXPECT_EQ(v.ContextMenu().IsEnabled(ids::MenuId(command)), on) << command;
    }
}

TEST_F(NavViewTest, EveryControlShowsItsWholeTextForEveryChoiceAndWidth) {
    CNavView& v = View();
    using murvex::test::CutControls;
    const std::vector<std::string> none;
    for (unsigned source = 0; source < v.SourceBox()->GetCount(); ++source) {
        for (unsigned type = 0; type < v.TypeBox()->GetCount(); ++type) {
            v.SourceBox()->SetValue(v.SourceBox()->GetString(source));
            v.TypeBox()->SetValue(v.TypeBox()->GetString(type));
            Pump(20);
            EXPECT_EQ(CutControls(&v), none) << source << " " << type;
        }
    }
    // The captions the searches and the paging write.
    for (const char* caption : {"正在更新列表", "查找完成"}) {
        v.StatusButton()->SetLabel(Ui(caption));
        v.FitControls();
        EXPECT_EQ(CutControls(&v), none) << caption;
    }
    for (const char* found : {"找到视频9", "找到视频1610"}) {
        v.FoundLabel()->SetLabel(Ui(found));
        v.FitControls();
        EXPECT_EQ(CutControls(&v), none) << found;
    }
    for (const char* page : {"1", "12", "123"}) {
        v.PageLabel()->SetLabel(page);
        v.FitControls();
        EXPECT_EQ(CutControls(&v), none) << page;
    }
    EXPECT_LE(v.NeededWidth(), v.GetClientSize().x);  // one search row at the usual width
    EXPECT_EQ(v.KeywordBox()->GetPosition().y, v.SourceBox()->GetPosition().y);
    // The hint is the keyword box's, not the whole pane's (where it would cover the tree).
    EXPECT_EQ(WxToGbk(v.KeywordBox()->GetToolTipText()), Gbk("输入你要找的视频信息"));
    EXPECT_TRUE(v.GetToolTipText().empty());
    murvex::test::SaveScreenshot("navview_controls");

    // Narrower than one search row: the keyword box takes a row of its own.
    frame->SetClientSize(v.NeededWidth() - 10, 700);
    Pump(200);
    EXPECT_LT(v.KeywordBox()->GetPosition().y, v.SourceBox()->GetPosition().y);
    EXPECT_EQ(v.SourceBox()->GetPosition().y, v.FindWindow(CNavView::IDC_SEARCH)->GetPosition().y);
    EXPECT_EQ(CutControls(&v), none);
    EXPECT_GE(v.ChannelTree()->GetPosition().y, v.StatusButton()->GetRect().GetBottom());
}

TEST_F(NavViewTest, AllSitesAlbumSearchFillsTheSearchTreeAndPages) {
    CNavView& v = View();
    // The catalogue download shares the status line: its end must not fall into the search's.
    ASSERT_TRUE(PumpUntil([&] { return !v.Timer(NavTimer::ChannelList).IsRunning(); }, 30));
    v.KeywordBox()->SetValue(GbkToWx(kKeyword));
    v.SourceBox()->SetValue(Ui("全部"));
    v.TypeBox()->SetValue(Ui("专辑"));
    wxCommandEvent press(wxEVT_BUTTON, CNavView::IDC_SEARCH);
    v.FindWindow(CNavView::IDC_SEARCH)->GetEventHandler()->ProcessEvent(press);

    EXPECT_EQ(v.CurrentTree(), v.SearchTree());
    ASSERT_TRUE(PumpUntil([&] { return Status() == Gbk("查找完成") && !v.Timer(NavTimer::Search).IsRunning(); }, 120))
        << platform::GbkToUtf8(Status());
    const std::size_t leaves = Leaves(v.SearchTree()).size();
    EXPECT_GT(TopLevelTexts(v.SearchTree()).size(), 1u);
    EXPECT_GT(leaves, 0u);
    EXPECT_EQ(Label(v.FoundLabel()), Gbk("找到视频") + std::to_string(leaves));
    EXPECT_FALSE(v.BusyAnimation()->IsShown());
    EXPECT_TRUE(v.NextButton()->IsEnabled());
    EXPECT_EQ(Label(v.PageLabel()), "1");
    EXPECT_TRUE(Requested(serveraddress::KeywordReport(kKeyword, kSourceAll)));
    murvex::test::SaveScreenshot("navview_search_tree");

    const std::string firstPage = Gbk("xml/全部/专辑/") + kKeyword;
    // The page keys in the search tree turn the pages as the paging buttons do.
    auto key = [&](int code) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.SetEventObject(v.SearchTree());
        v.SearchTree()->GetEventHandler()->ProcessEvent(event);
    };
    key(WXK_PAGEUP);  // no page before the first
    EXPECT_EQ(Label(v.PageLabel()), "1");
    key(WXK_PAGEDOWN);
    EXPECT_EQ(Label(v.PageLabel()), "2");
    EXPECT_TRUE(v.PrevButton()->IsEnabled());
    ASSERT_TRUE(PumpUntil([&] { return !v.Timer(NavTimer::Search).IsRunning(); }, 120));
    EXPECT_EQ(v.Pane().Search().Current().page, 2);
    key(WXK_PAGEUP);
    EXPECT_EQ(Label(v.PageLabel()), "1");
    EXPECT_FALSE(v.PrevButton()->IsEnabled());
    // Page 1 comes back from its stored file.
    ASSERT_TRUE(PumpUntil([&] { return !v.Timer(NavTimer::Search).IsRunning(); }, 60));
    EXPECT_EQ(Leaves(v.SearchTree()).size(), leaves);
    EXPECT_TRUE(std::filesystem::exists(program.path() / platform::GbkToUtf8(firstPage + "1.xml")));
}

TEST_F(NavViewTest, ResultsShowAsTheFileIsWrittenAndASiteThatFailedIsNamed) {
    // 56 refuses the search; the fallback timer is far too slow to show anything here.
    sim.SetStatus("so.56.com", "/index?type=album&key=%B9%A6%B7%F2&startat=0", 403, "refused");
    // Tudou answers late, so the run is surely still asking when the first node shows.
    sim.SetDelay("so.tudou.com", "/psearch.do?kw=%B9%A6%B7%F2&page=1", 1500);
    CNavView& v = View();
    ASSERT_TRUE(PumpUntil([&] { return !v.Timer(NavTimer::ChannelList).IsRunning(); }, 30));
    v.Pane().Search().SetFallbackPollMs(10 * 60 * 1000);
    v.KeywordBox()->SetValue(GbkToWx(kKeyword));
    v.SourceBox()->SetValue(Ui("全部"));
    v.TypeBox()->SetValue(Ui("专辑"));
    wxCommandEvent press(wxEVT_BUTTON, CNavView::IDC_SEARCH);
    v.FindWindow(CNavView::IDC_SEARCH)->GetEventHandler()->ProcessEvent(press);

    ASSERT_TRUE(PumpUntil([&] { return !TopLevelTexts(v.SearchTree()).empty(); }, 30));
    // While the sites are asked the status line tells each one's state.
    EXPECT_NE(Status().find(Gbk("优酷")), std::string::npos) << platform::GbkToUtf8(Status());

    // The run's end shows at once: the tree complete, the timer stopped, and the status
    // names the site that failed and why.
    ASSERT_TRUE(PumpUntil([&] { return !v.Timer(NavTimer::Search).IsRunning(); }, 60));
    // The end names the failed site alone, which fits the button.
    const std::string status = Status();
    EXPECT_EQ(status, Gbk("56 错误 403")) << platform::GbkToUtf8(status);
    // A line longer than the status button (each site's state while the search runs) is
    // whole in the button's tip.
    EXPECT_EQ(WxToGbk(v.StatusButton()->GetToolTipText()), status);
    murvex::test::SaveScreenshot("navview_failed_site");
    const std::size_t leaves = Leaves(v.SearchTree()).size();
    EXPECT_GT(leaves, 0u);
    EXPECT_EQ(Label(v.FoundLabel()), Gbk("找到视频") + std::to_string(leaves));
    EXPECT_FALSE(v.BusyAnimation()->IsShown());
}

TEST_F(NavViewTest, CatalogueWithTwoChannelsFillsTheChannelTree) {
    ServeCatalogue();
    CNavView& v = View();
    ASSERT_TRUE(CatalogueShown());
    EXPECT_EQ(TopLevelTexts(v.ChannelTree()), (std::vector<std::string>{"News(3)", "Empty(0)"}));
    v.OnExpandList();
    wxTreeItemIdValue cookie;
    auto news = v.ChannelTree()->GetFirstChild(v.ChannelTree()->GetRootItem(), cookie);
    EXPECT_TRUE(v.ChannelTree()->IsExpanded(news));
    auto kungfu = v.ChannelTree()->GetFirstChild(news, cookie);
    EXPECT_EQ(WxToGbk(v.ChannelTree()->GetItemText(kungfu)), "Kungfu(2)");
    EXPECT_TRUE(v.ChannelTree()->IsExpanded(kungfu));

    // "更新列表" again: one tree, rebuilt from the fresh files.
    v.OnUpdateList();
    EXPECT_TRUE(PumpUntil([&] { return !v.Timer(NavTimer::ChannelList).IsRunning(); }, 30));
    EXPECT_EQ(Status(), Gbk("更新完成"));
    EXPECT_EQ(TopLevelTexts(v.ChannelTree()), (std::vector<std::string>{"News(3)", "Empty(0)"}));
}

TEST_F(NavViewTest, TreesExpandTheSelectedBranchOnlyAndTrackTheNodeUnderTheMouse) {
    ServeCatalogue();
    CNavView& v = View();
    ASSERT_TRUE(CatalogueShown());
    CNavTreeCtrl* tree = v.ChannelTree();
    wxTreeItemIdValue cookie;
    const wxTreeItemId news = tree->GetFirstChild(tree->GetRootItem(), cookie);
    const wxTreeItemId empty = tree->GetNextSibling(news);
    const wxTreeItemId kungfu = tree->GetFirstChild(news, cookie);

    // Single expand: the selected node opens; its branch closes when another one is chosen.
    tree->SelectItem(news);
    EXPECT_TRUE(tree->IsExpanded(news));
    tree->SelectItem(kungfu);
    EXPECT_TRUE(tree->IsExpanded(kungfu));
    EXPECT_TRUE(tree->IsExpanded(news));  // an ancestor of the new selection stays open
    tree->SelectItem(empty);
    EXPECT_FALSE(tree->IsExpanded(kungfu));
    EXPECT_FALSE(tree->IsExpanded(news));

    // Hot tracking: the node under the mouse is underlined until the mouse leaves.
    auto mouse = [&](wxEventType type, const wxPoint& at) {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetEventObject(tree);
        tree->GetEventHandler()->ProcessEvent(event);
    };
    mouse(wxEVT_MOTION, PointOn(tree, news));
    EXPECT_EQ(tree->HotItem(), CNavTreeCtrl::Handle(news));
    EXPECT_TRUE(tree->GetItemFont(news).GetUnderlined());
    mouse(wxEVT_MOTION, PointOn(tree, empty));
    EXPECT_FALSE(tree->GetItemFont(news).IsOk() && tree->GetItemFont(news).GetUnderlined());
    EXPECT_TRUE(tree->GetItemFont(empty).GetUnderlined());
    mouse(wxEVT_LEAVE_WINDOW, wxPoint(-1, -1));
    EXPECT_EQ(tree->HotItem(), 0u);
    EXPECT_FALSE(tree->GetItemFont(empty).IsOk() && tree->GetItemFont(empty).GetUnderlined());

    // A rebuilt tree holds no hot node that is gone.
    mouse(wxEVT_MOTION, PointOn(tree, empty));
    v.BuildChannelTree();
    EXPECT_EQ(tree->HotItem(), 0u);
}

// A big page: the albums on screen open at once, those below as they scroll into view, so
// that every row down to the bottom of the view is as it would be with all of them open.
TEST_F(NavViewTest, ABigPageOpensTheAlbumsOnScreenAndTheRestAsTheyComeIntoView) {
    CNavView& v = View();
    v.ShowSearchTab();
    Pump(50);
    CNavTreeCtrl* tree = v.SearchTree();
    ResultList page;
    for (int a = 0; a < 300; ++a) {
        ResultAlbum album{"a" + std::to_string(a), "Album " + std::to_string(a), "http://a/" + std::to_string(a), "", {}};
        for (int i = 0; i < 10; ++i) {
            album.videos.push_back({"v" + std::to_string(i), "Video " + std::to_string(a) + "." + std::to_string(i), "flv",
                                    "http://v/", ""});
        }
        page.push_back(album);
    }
    ResultLoader loader;
    loader.Load(page, *tree);
    Pump(100);
    EXPECT_EQ(loader.FoundVideos(), 3000);

    std::vector<wxTreeItemId> albums;
    wxTreeItemIdValue cookie;
    for (auto item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
         item = tree->GetNextChild(tree->GetRootItem(), cookie)) {
        albums.push_back(item);
    }
    ASSERT_EQ(albums.size(), 300u);
    // Every album from the top down to the last one that shows is open; the rest wait.
    auto openAboveTheBottom = [&] {
        const int bottom = tree->GetClientSize().y;
        std::size_t shown = 0;
        for (std::size_t i = 0; i < albums.size(); ++i) {
            wxRect row;
            if (tree->GetBoundingRect(albums[i], row) && row.y < bottom) {
                shown = i + 1;
            }
        }
        for (std::size_t i = 0; i < shown; ++i) {
            if (!tree->IsExpanded(albums[i])) {
                ADD_FAILURE() << "album " << i << " of the " << shown << " down to the view's bottom is shut";
                return shown;
            }
        }
        return shown;
    };
    const std::size_t firstScreen = openAboveTheBottom();
    EXPECT_GT(firstScreen, 0u);
    EXPECT_LT(firstScreen, 20u);
    EXPECT_FALSE(tree->IsExpanded(albums.back()));
    EXPECT_EQ(tree->WaitingToOpen(), 300u - firstScreen);
    // Only the open albums have their video nodes yet; a shut one shows that it opens.
    EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem(), true), 300u + 10u * firstScreen);
    EXPECT_TRUE(tree->ItemHasChildren(albums.back()));

    // Scrolled down a page at a time, as a user would, to the very end.
    for (int step = 0; step < 400 && tree->WaitingToOpen() > 0; ++step) {
        wxScrollWinEvent scroll(wxEVT_SCROLLWIN_PAGEDOWN, 0, wxVERTICAL);
        scroll.SetEventObject(tree);
        tree->GetEventHandler()->ProcessEvent(scroll);
        Pump(5);
        openAboveTheBottom();
    }
    EXPECT_EQ(tree->WaitingToOpen(), 0u);
    EXPECT_TRUE(std::all_of(albums.begin(), albums.end(), [&](const wxTreeItemId& a) { return tree->IsExpanded(a); }));
    // Every video in file order under its album, each with its record.
    ASSERT_EQ(tree->GetChildrenCount(tree->GetRootItem(), true), 3300u);
    EXPECT_EQ(tree->Records().Size(), 3000u);
    const wxTreeItemId last = tree->GetLastChild(albums.back());
    EXPECT_EQ(WxToGbk(tree->GetItemText(last)), "Video 299.9");
    TreeItemRecord record;
    record.item = CNavTreeCtrl::Handle(last);
    ASSERT_TRUE(tree->GetRecord(record));
    EXPECT_EQ(record.aid, "a299");

    // Shut by the user ("全部收起"): nothing opens by itself afterwards.
    loader.Reset();
    tree->DeleteAllItemsAndRecords();
    loader.Load(page, *tree);
    tree->ExpandAll(false);
    EXPECT_EQ(tree->WaitingToOpen(), 0u);
    // A node brought into view by name: the albums above it open first, so that it stays in view.
    loader.Reset();
    tree->DeleteAllItemsAndRecords();
    loader.Load(page, *tree);
    Pump(50);
    tree->Expand(tree->GetLastChild(tree->GetRootItem()));  // its leaves made, the albums above still shut
    EXPECT_GT(tree->WaitingToOpen(), 0u);
    tree->SelectItemByName("Video 299.3");
    Pump(50);
    const wxTreeItemId selected = tree->GetSelection();
    ASSERT_TRUE(selected.IsOk());
    EXPECT_EQ(WxToGbk(tree->GetItemText(selected)), "Video 299.3");
    EXPECT_TRUE(tree->IsExpanded(tree->GetItemParent(selected)));
    EXPECT_TRUE(tree->IsExpanded(tree->GetPrevSibling(tree->GetItemParent(selected))));
    wxRect row;
    ASSERT_TRUE(tree->GetBoundingRect(selected, row));
    EXPECT_GE(row.y, 0);
    EXPECT_LE(row.GetBottom(), tree->GetClientSize().y);
}

TEST_F(NavViewTest, AClickAfterTheTreeWasRebuiltUnderASelectionRaisesNoAssertion) {
    // Rebuilt with a node selected, the tree selects its hidden root when next idle; the
    // click after that must neither open nor close the root (an assertion fails the test).
    ServeCatalogue();
    CNavView& v = View();
    ASSERT_TRUE(CatalogueShown());
    CNavTreeCtrl* tree = v.ChannelTree();
    for (int round = 0; round < 2; ++round) {
        const auto leaves = Leaves(tree);
        ASSERT_GE(leaves.size(), 3u);
        tree->SelectItem(leaves[0]);
        Activate(tree, leaves[0]);
        v.BuildChannelTree();  // the status button's command
        Pump(200);             // idle time: the tree picks a selection of its own
        const auto rebuilt = Leaves(tree);
        ASSERT_GE(rebuilt.size(), 3u);
        tree->SelectItem(rebuilt[2]);
        v.OnTreeClick(*tree, PointOn(tree, rebuilt[2]));
        tree->SelectItem(rebuilt[1]);
        Pump(100);
    }
    EXPECT_TRUE(tree->IsShown());
}

TEST_F(NavViewTest, DoubleClickOnALeafPlaysItAndAFailureShowsTheNotice) {
    ServeCatalogue();
    CNavView& v = View();
    ASSERT_TRUE(CatalogueShown());
    CNavTreeCtrl* tree = v.ChannelTree();
    const auto leaves = Leaves(tree);
    ASSERT_EQ(leaves.size(), 5u);  // Show, Gone, Single, Third, Empty(0)

    Activate(tree, leaves[0]);
    ASSERT_TRUE(PumpUntil([&] { return !playback.LastPlayerAddress().empty(); }, 30));
    EXPECT_EQ(playback.LastPlayerAddress().rfind("res://", 0), 0u);
    EXPECT_EQ(playback.Calls().front(), "playerpage");
    EXPECT_EQ(playback.Calls().at(1), "tab1:" + Gbk("正在打开....."));
    EXPECT_EQ(playback.Calls().at(2), "tab1:" + Gbk("正在播放:") + "Show");

    // Enter on the selected leaf plays it as a double click does.
    playback.Clear();
    tree->SetFocus();
    tree->SelectItem(leaves[0]);
    wxKeyEvent enter(wxEVT_CHAR);
    enter.m_keyCode = WXK_RETURN;
    enter.SetEventObject(tree);
    tree->GetEventHandler()->ProcessEvent(enter);
    ASSERT_TRUE(PumpUntil([&] { return !playback.LastPlayerAddress().empty(); }, 30));
    EXPECT_EQ(playback.Calls().at(2), "tab1:" + Gbk("正在播放:") + "Show");

    playback.Clear();
    Activate(tree, leaves[1]);
    ASSERT_TRUE(PumpUntil([&] { return !playback.LastPlayerAddress().empty(); }, 30));
    EXPECT_NE(playback.LastPlayerAddress().find("145?errorurl=http://v.youku.com/v_show/id_none.html"),
              std::string::npos);
    EXPECT_EQ(playback.Calls().at(3), "tab1:" + Gbk("连接失败"));

    // A single click on a leaf shows its picture and name in the preview.
    wxRect row;
    ASSERT_TRUE(tree->GetBoundingRect(leaves[2], row, true));
    EXPECT_EQ(row.height, CNavTreeCtrl::kItemHeight);
    v.OnTreeClick(*tree, PointOn(tree, leaves[2]));
    EXPECT_TRUE(PumpUntil([&] {
        return v.Preview()->GetLastAddress().find("pic=http%3A%2F%2Fa%2Fsingle%2Ejpg&name=Single") != std::string::npos;
    }, 10));
}

TEST_F(NavViewTest, ReportErrorOnALeafSendsItsAddressThenThanks) {
    ServeCatalogue();
    CNavView& v = View();
    ASSERT_TRUE(CatalogueShown());
    v.OnExpandList();
    CNavTreeCtrl* tree = v.ChannelTree();
    const wxTreeItemId show = Leaves(tree).front();

    v.PrepareContextMenu(PointOn(tree, tree->GetItemParent(show)));  // an album with videos
    EXPECT_FALSE(v.ContextMenu().IsEnabled(ids::MenuId(CNavView::ID_REPORT_ERROR)));
    v.PrepareContextMenu(PointOn(tree, show));
    EXPECT_EQ(v.ContextItem(), CNavTreeCtrl::Handle(show));
    EXPECT_TRUE(v.ContextMenu().IsEnabled(ids::MenuId(CNavView::ID_REPORT_ERROR)));
    EXPECT_TRUE(v.ContextMenu().IsEnabled(ids::MenuId(CNavView::ID_DOWNLOAD_VIDEO)));

    std::vector<std::string> shown;
    v.SetMessageShower([&](const std::string& text) {
        // The thanks come after the report has gone out.
        EXPECT_TRUE(Requested(serveraddress::ErrorReport(kPlayablePage)));
        shown.push_back(text);
    });
    // The report waits for its server beside the window's thread.
    const std::string report = serveraddress::ErrorReport(kPlayablePage);
    sim.SetDelay(kServer, report.substr(report.find("/v/")), 1000);
    v.OnReportError();
    EXPECT_TRUE(shown.empty());
    ASSERT_TRUE(PumpUntil([&] { return !shown.empty(); }));
    EXPECT_EQ(shown, std::vector<std::string>{navtext::kErrorReported});
}

TEST_F(NavViewTest, ClosingDuringTheCatalogueDownloadAbandonsTheRestAndEnds) {
    ServeCatalogue();
    sim.SetDelay(kServer, "/v/xml.php?cid=7", 2000);
    CNavView& v = View();
    ASSERT_TRUE(PumpUntil([&] { return Status() == Gbk("正在更新列表"); }, 10));
    ASSERT_TRUE(PumpUntil([&] {
        const auto lines = sim.RequestLines();
        return std::any_of(lines.begin(), lines.end(),
                           [](const std::string& line) { return line.find("cid=7") != std::string::npos; });
    }, 10));
    v.Shutdown();
    frame->Destroy();
    frame = nullptr;
    Pump(100);
    EXPECT_FALSE(Requested(serveraddress::Channel("8")));
    EXPECT_TRUE(std::filesystem::exists(program.path() / "xml" / "channel.xml"));
}

}  // namespace
