/*
 * Builds the navigation pane's controls and routes their events to NavPane, which owns the
 * catalogue, search and play work and changes the controls back through CNavViewServices. The
 * constructor makes the services, then the pane, then the controls, and sets m_pCurrentTree last.
 * Relayout measures every row control, stores those sizes in m_least and places each control at
 * the rectangle that LayoutNavView computes. A click on a tree leaf copies that node's record and
 * hands it to the pane for preview or play. A right click remembers the node under the pointer so
 * that the menu commands can read its url.
 */
#include "nav/navview.h"

#include "app/core/startup.h"
#include "app/pictureex.h"
#include "app/resourceids.h"
#include "app/wxtext.h"
#include "nav/catalogue.h"
#include "nav/contextcommands.h"
#include "nav/navpane.h"
#include "nav/navtreectrl.h"
#include "nav/navviewservices.h"
#include "nav/navviewstyle.h"
#include "nav/navviewtabs.h"
#include "nav/programfolders.h"
#include "nav/serveraddress.h"
#include "player/externalplayer.h"
#include "player/pageresources.h"
#include "player/playcommandsmenu.h"
#include "player/offlinenotice.h"
#include "player/webbrowser2.h"
#include "platform/profile.h"
#include "sites/lwbase.h"
#include "sites/searchrun.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <initializer_list>

namespace {

// Used when user.ini's "Window" section has no "MiniWinHight" value; it matches m_nMiniWinHeight's
// initial value.
constexpr int kDefaultMiniWinHeight = 100;
constexpr int kPreviewPage = 145;
// The same type goes to CheckAdvertisement and to the server address, so the page that is shown is
// the one that was checked.
constexpr int kAdvertisementType = 3;
// The keyword box may be as narrow as this; its text scrolls.
constexpr int kKeywordLeastWidth = 60;
// Buttons as wide as their captions, not as a dialog's buttons.
constexpr long kButtonStyle = wxBU_EXACTFIT;

// GetEffectiveMinSize takes a component from SetMinSize where one is set and from the best size
// otherwise, so the keyword box reports 60 however long its text is.
int LeastWidth(const wxWindow* control) { return control->GetEffectiveMinSize().x; }

// The pane's browsers are named "PLAYER", as the program's browsers that show pages.
CWebBrowser2* CreateBrowser(wxWindow* parent, int id) {
    auto* browser = new CWebBrowser2;
    // An empty wxRect gives the browser no size; Relayout gives it one later.
    browser->Create("CWebBrowser2", "PLAYER", 0, wxRect(), parent, id);
    return browser;
}

}  // namespace

// m_showMessage starts as a modal box owned by this window; SetMessageShower can replace it.
CNavView::CNavView(wxWindow* parent, const platform::ProgramFolders& folders, IPlaybackPane* playback)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxCLIP_CHILDREN),
      m_folders(folders),
      m_pPlaybackView(playback),
      m_showMessage([this](const std::string& text) {
          wxMessageBox(GbkToWx(text), "parlow", wxOK, this);
      }) {
    SetName("NavigationPane");
    UseCompactControls(*this);
    // The services are made first because the pane is built on a reference to them.
    m_services = std::make_unique<CNavViewServices>(*this);
    m_pane = std::make_unique<NavPane>(m_folders, *m_services);

    CreateContextMenu();
    m_tabs = new CNavTabStrip(this, IDC_TABS, {Ui("频道"), Ui("搜索")});
    m_tabs->OnTabClick([this](int tab) { ShowTab(tab); });
    CreateSearchRow();
    CreateButtons();
    CreateTrees();
    CreateBrowsers();
    // This is set only after every control exists. FitControls tests it to skip layout while the
    // combo boxes fire text events during construction, and Relayout dereferences it.
    m_pCurrentTree = m_channelTree;
    m_keyword->SetToolTip(Ui("输入你要找的视频信息"));

    // Timer ids 1 to 3 are the values that OnTimer casts to NavTimer; Timer() maps a NavTimer back
    // to index value minus 1.
    for (int id = 1; id <= 3; ++id) {
        m_timers.at(id - 1).SetOwner(this, id);
    }
    Bind(wxEVT_TIMER, &CNavView::OnTimer, this);
    Bind(wxEVT_SIZE, &CNavView::OnSize, this);
    // A right click on the pane itself, outside the trees, also opens the context menu; the trees
    // bind it themselves in CreateTrees.
    Bind(wxEVT_RIGHT_DOWN, &CNavView::OnTreeRClick, this);
    // A range bind over ids 4129 to 4130 covers both trees; TreeOf tells them apart.
    Bind(wxEVT_TREE_ITEM_ACTIVATED, &CNavView::OnTreeActivated, this, IDC_CHANNEL_TREE, IDC_SEARCH_TREE);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSearch(); }, IDC_SEARCH);
    Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnSearch(); }, IDC_KEYWORD);
    // The status button also works as a refresh: clicking it rebuilds the channel tree.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { BuildChannelTree(); }, IDC_STATUS);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrevPage(); }, IDC_PREV_PAGE);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNextPage(); }, IDC_NEXT_PAGE);
}

CNavView::~CNavView() {
    // Timers and workers stop first. The pane is then reset inside the body, while the view and
    // the services it reports to are still whole.
    Shutdown();
    m_pane.reset();
}

void CNavView::CreateContextMenu() {
    m_contextMenu.Append(ids::MenuId(ID_REPORT_ERROR), Ui("报告错误"));
    m_contextMenu.Append(ids::MenuId(ID_DOWNLOAD_VIDEO), Ui("下载视频"));
    AppendPlayCommands(m_contextMenu);
    m_contextMenu.AppendSeparator();
    m_contextMenu.Append(ids::MenuId(ID_UPDATE_LIST), Ui("更新列表"));
    m_contextMenu.Append(ids::MenuId(ID_EXPAND_LIST), Ui("展开列表"));
    m_contextMenu.Append(ids::MenuId(ID_COLLAPSE_LIST), Ui("收缩列表"));
    // Each command id is paired with a handler. Every Append above uses ids::MenuId of the same
    // id, and the Bind below uses it too.
    const std::pair<int, void (CNavView::*)()> commands[] = {
        {ID_REPORT_ERROR, &CNavView::OnReportError},   {ID_DOWNLOAD_VIDEO, &CNavView::OnDownloadVideo},
        {ID_UPDATE_LIST, &CNavView::OnUpdateList},     {ID_EXPAND_LIST, &CNavView::OnExpandList},
        {ID_COLLAPSE_LIST, &CNavView::OnCollapseList}, {ID_PLAY_OUTSIDE, &CNavView::OnPlayOutside},
        {ID_OPEN_VIDEO_PAGE, &CNavView::OnOpenVideoPage},
    };
    for (const auto& [command, handler] : commands) {
        // The member pointer is captured by value, so each of the seven bindings calls its own
        // handler.
        Bind(wxEVT_MENU, [this, handler](wxCommandEvent&) { (this->*handler)(); }, ids::MenuId(command));
    }
}

void CNavView::CreateSearchRow() {
    // wxTE_PROCESS_ENTER makes Enter raise wxEVT_TEXT_ENTER, which starts a search, instead of
    // passing the key on.
    m_keyword = new wxComboBox(this, IDC_KEYWORD, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                               wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
    const wxString sources[] = {GbkToWx(kSourceYouku), GbkToWx(kSource6room),
                                GbkToWx(kSourceTudou), GbkToWx(kSource56),
                                GbkToWx(kSourceAll)};
    // The count 5 must equal the size of sources; the first source starts selected.
    m_source = new wxComboBox(this, IDC_SOURCE, sources[0], wxDefaultPosition, wxDefaultSize, 5, sources,
                              wxCB_DROPDOWN);
    const wxString types[] = {GbkToWx(kTypeAlbums), GbkToWx(kTypeVideos)};
    m_type = new wxComboBox(this, IDC_TYPE, types[0], wxDefaultPosition, wxDefaultSize, 2, types, wxCB_DROPDOWN);
    // A height of -1 leaves the height to the toolkit; only the width is fixed at the least.
    m_keyword->SetMinSize(wxSize(kKeywordLeastWidth, -1));
    // A new value may need another width.
    for (wxComboBox* box : {m_source, m_type}) {
        // Skip lets the box keep its default handling. FitControls lays the pane out again only if
        // a least size changed.
        box->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
            event.Skip();
            FitControls();
        });
    }
}

void CNavView::CreateButtons() {
    auto button = [this](int id, const wxString& caption) {
        return new wxButton(this, id, caption, wxDefaultPosition, wxDefaultSize, kButtonStyle);
    };
    m_search = button(IDC_SEARCH, Ui("搜"));
    m_status = button(IDC_STATUS, Ui("刷新列表"));
    // The found and page "buttons" serve as labels: they start empty, and the services fill them.
    m_found = button(IDC_FOUND, wxString());
    m_prev = button(IDC_PREV_PAGE, Ui("上一页"));
    // The paging buttons stay disabled until the search enables them. TurnPage relies on that
    // state.
    m_prev->Disable();
    m_next = button(IDC_NEXT_PAGE, Ui("下一页"));
    m_next->Disable();
    m_page = button(IDC_PAGE, wxString());
    m_page->Disable();
    // Made after the buttons, so that it shows over the status button it sits on.
    m_busy = new CPictureEx(this, IDC_BUSY, wxPoint(0, 40));
    // The animation gets a 20 by 20 square at (0, 40) and stays hidden until ShowBusyAnimation
    // shows it.
    m_busy->SetSize(0, 40, 20, 20);
    m_busy->Hide();
}

void CNavView::CreateTrees() {
    const std::string background = m_folders.data + "skins\\treebg.bmp";
    m_channelTree = new CNavTreeCtrl(this, IDC_CHANNEL_TREE);
    m_searchTree = new CNavTreeCtrl(this, IDC_SEARCH_TREE);
    for (CNavTreeCtrl* tree : {m_channelTree, m_searchTree}) {
        tree->SetBackgroundBitmap(background);
        // Skip keeps the tree's own selection handling. The captured tree lets OnTreeClick
        // hit-test the tree that was clicked.
        tree->Bind(wxEVT_LEFT_UP, [this, tree](wxMouseEvent& event) {
            event.Skip();
            OnTreeClick(*tree, event.GetPosition());
        });
        tree->Bind(wxEVT_RIGHT_DOWN, &CNavView::OnTreeRClick, this);
    }
    // In the search tree the page keys turn the search pages, as the view menu's keys do.
    m_searchTree->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        switch (event.GetKeyCode()) {
        case WXK_PAGEUP: TurnPage(-1); break;
        case WXK_PAGEDOWN: TurnPage(1); break;
        default: event.Skip(); break;
        }
    });
}

void CNavView::CreateBrowsers() {
    m_preview = CreateBrowser(this, IDC_PREVIEW);
    m_preview->Navigate(MakeResUrl(kPreviewPage, ""));
    // The advertisement strip shows the server's page when it has one, else the skin's strip,
    // once the server has answered.
    m_advertisement = CreateBrowser(this, IDC_ADVERTISEMENT);
    // The failure page is set up before the first navigation, which comes only once the check
    // answers.
    ShowOfflinePageOnFailure(*m_advertisement);
    m_pane->CheckAdvertisement(kAdvertisementType, [this](bool served) {
        // CallAfter queues the navigation onto the view's event loop, whatever thread the check
        // answers on.
        CallAfter([this, served] {
            m_advertisement->Navigate(served ? serveraddress::Advertisement(kAdvertisementType)
                                             : BuiltInPageAddress(kStripPage));
        });
    });
}

// The steps run in order: hand off the link, read the preview height, load the search settings,
// start the catalogue update, build the tree from the data already there, start the busy
// animation, and lay out with the height just read.
void CNavView::OnUpdate(const std::string& documentLink) {
    // The frame takes it like a second instance's link; it acts only on the "vexa" form, so a
    // "voq" link of the document is shown but neither played nor searched.
    if (!documentLink.empty() && m_handToFrame) {
        m_handToFrame(app::MakeHandoffRecord(documentLink));
    }
    // The key is read with its stored spelling "MiniWinHight"; the default applies when the key is
    // missing.
    m_nMiniWinHeight = platform::ReadProfileInt("Window", "MiniWinHight", kDefaultMiniWinHeight,
                                                UserIniPath(m_folders));
    m_pane->Search().LoadSettingsAndHistory();
    OnUpdateList();
    BuildChannelTree();
    // The animation is drawn only if it loads; otherwise it stays unloaded and hidden.
    if (m_busy->Load("153", "GIF")) {
        m_busy->SetPosition(wxPoint(0, 40));
        m_busy->Draw();
    }
    Relayout();
}

void CNavView::Shutdown() {
    // The timers stop before the pane, so no tick reaches a pane that is shutting down. The null
    // test makes a second call after the destructor's reset do nothing.
    for (wxTimer& timer : m_timers) {
        timer.Stop();
    }
    if (m_pane) {
        m_pane->Shutdown();
    }
}

void CNavView::Place(wxWindow* control, const PaneRect& rect) {
    // A pane narrower than its fixed columns (or not yet sized) gives no control a negative size.
    control->SetSize(rect.left, rect.top, std::max(rect.Width(), 0), std::max(rect.Height(), 0));
    control->Refresh();
}

NavControlSizes CNavView::LeastSizes() const {
    NavControlSizes least;
    least.keyword = LeastWidth(m_keyword);
    least.source = LeastWidth(m_source);
    least.type = LeastWidth(m_type);
    least.search = LeastWidth(m_search);
    least.status = LeastWidth(m_status);
    least.found = LeastWidth(m_found);
    least.prevPage = LeastWidth(m_prev);
    least.nextPage = LeastWidth(m_next);
    least.pageLabel = LeastWidth(m_page);
    // The row height is the tallest least height of the nine controls. If one box needs 23 and the
    // buttons need 21, every row gets 23.
    for (const wxWindow* control : std::initializer_list<const wxWindow*>{
             m_keyword, m_source, m_type, m_search, m_status, m_found, m_prev, m_next, m_page}) {
        least.rowHeight = std::max(least.rowHeight, control->GetEffectiveMinSize().y);
    }
    return least;
}

int CNavView::NeededWidth() const { return NavViewNeededWidth(LeastSizes()); }

void CNavView::MeasureControlsAgain() {
    // The toolkit's measure of a box or a button may change with its text and its state
    // (shown again after the compact mode, say); a kept measure would cut them.
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_keyword, m_source, m_type, m_search, m_status,
                                                              m_found, m_prev, m_next, m_page}) {
        if (control) {
            control->InvalidateBestSize();
        }
    }
}

void CNavView::FitControls() {
    MeasureControlsAgain();
    // Equal least sizes mean the last layout still fits, so nothing is moved.
    if (m_pCurrentTree && LeastSizes() != m_least) {  // not while the controls are being made
        Relayout();
    }
}

void CNavView::Relayout() {
    const wxSize size = GetClientSize();
    MeasureControlsAgain();
    // m_least is stored before the layout, so that FitControls can later tell whether a control
    // outgrew it.
    m_least = LeastSizes();
    const NavViewLayout layout = LayoutNavView(size.x, size.y, m_nMiniWinHeight, m_least);
    m_tabs->SetTabWidth(layout.tabWidth);
    Place(m_tabs, layout.tabs);
    Place(m_keyword, layout.keyword);
    Place(m_source, layout.source);
    Place(m_type, layout.type);
    Place(m_search, layout.search);
    Place(m_status, layout.status);
    Place(m_found, layout.found);
    // The tree that is not shown still gets its rectangle from the layout; it is then hidden.
    CNavTreeCtrl* other = m_pCurrentTree == m_channelTree ? m_searchTree : m_channelTree;
    Place(m_pCurrentTree, layout.currentTree);
    Place(other, layout.otherTree);
    m_pCurrentTree->Show();
    other->Hide();  // GTK gives a control of no size a pixel; hidden it takes none
    Place(m_prev, layout.prevPage);
    Place(m_next, layout.nextPage);
    Place(m_page, layout.pageLabel);
    Place(m_preview, layout.preview);
    // A preview height of 0, as when SetMiniWinHeight(0) closes it, hides the browser.
    m_preview->Show(layout.preview.Height() > 0);
    Place(m_advertisement, layout.advertisement);
}

void CNavView::OnSize(wxSizeEvent&) { Relayout(); }

void CNavView::SetMiniWinHeight(int height) {
    m_nMiniWinHeight = height;
    Relayout();
}

void CNavView::ShowTab(int tab) {
    // Tab 0 is the channel tree; any other index means the search tree.
    m_pCurrentTree = tab == 0 ? m_channelTree : m_searchTree;
    m_tabs->SetCurSel(tab);
    Relayout();
}

void CNavView::ShowChannelTab() { ShowTab(0); }

void CNavView::ShowSearchTab() { ShowTab(1); }

void CNavView::OnSearch() {
    // The search tab is shown before the search starts. The three box texts go to the search in
    // the order keyword, source, type.
    ShowSearchTab();
    m_pane->Search().Search({WxToGbk(m_keyword->GetValue()), WxToGbk(m_source->GetValue()),
                             WxToGbk(m_type->GetValue())},
                            *m_searchTree);
}

void CNavView::OnPrevPage() { m_pane->Search().PrevPage(*m_searchTree); }

void CNavView::OnNextPage() { m_pane->Search().NextPage(*m_searchTree); }

void CNavView::FocusKeyword() {
    m_keyword->SetFocus();
    m_keyword->SelectAll();
}

void CNavView::TurnPage(int direction) {
    // A negative direction means back; 0 or more means on. A disabled button makes the key do
    // nothing.
    wxButton* button = direction < 0 ? m_prev : m_next;
    if (button->IsEnabled()) {
        direction < 0 ? OnPrevPage() : OnNextPage();
    }
}

void CNavView::OnUpdateList() { m_pane->Catalogue().Start(); }

void CNavView::BuildChannelTree() { ::BuildChannelTree(m_folders, *m_channelTree); }

void CNavView::OnExpandList() { m_pCurrentTree->ExpandAll(true); }

void CNavView::OnCollapseList() { m_pCurrentTree->ExpandAll(false); }

void CNavView::OnTimer(wxTimerEvent& event) {
    // Ids outside the three NavTimer cases match no case and are ignored.
    switch (static_cast<NavTimer>(event.GetId())) {
    case NavTimer::Search:
        m_pane->Search().OnTimer(*m_searchTree);
        break;
    case NavTimer::Play:
        m_pane->Player().OnTimer();
        break;
    case NavTimer::ChannelList:
        m_pane->Catalogue().OnTimer(*m_channelTree);
        break;
    }
}

CNavTreeCtrl* CNavView::TreeOf(int id) const {
    // Any id other than the two tree ids gives null.
    return id == IDC_SEARCH_TREE ? m_searchTree : id == IDC_CHANNEL_TREE ? m_channelTree : nullptr;
}

void CNavView::OnTreeActivated(wxTreeEvent& event) {
    CNavTreeCtrl* tree = TreeOf(event.GetId());
    const TreeItemHandle item = CNavTreeCtrl::Handle(event.GetItem());
    // Only a leaf is played. A parent node, or an event from an unknown tree, is skipped so that
    // the default expand or collapse happens.
    if (tree && item && !tree->ItemHasChildren(event.GetItem())) {
        OnTreeDblClick(*tree, item);
    } else {
        event.Skip();  // a node with children opens or closes as usual
    }
}

void CNavView::OnTreeDblClick(CNavTreeCtrl& tree, TreeItemHandle item) {
    // The record is copied here, at the click; the play resolution gets only the copy.
    TreeItemRecord record;
    record.item = item;
    // The checks are repeated here because the method is public and may be called directly.
    // Without a record there is nothing to play.
    if (!item || tree.ItemHasChildren(CNavTreeCtrl::Item(item)) || !tree.GetRecord(record)) {
        return;
    }
    // The pane is told whether the record came from the search tree.
    m_pane->Play(record, &tree == m_searchTree);
}

void CNavView::OnTreeClick(CNavTreeCtrl& tree, const wxPoint& point) {
    TreeItemRecord record;
    record.item = tree.HitTestItem(point);
    // A click on empty space gives item 0 and does nothing; a parent node does nothing as well.
    if (!record.item || tree.ItemHasChildren(CNavTreeCtrl::Item(record.item)) || !tree.GetRecord(record)) {
        return;
    }
    m_services->NavigatePreview(PreviewAddress(record));
}

void CNavView::PrepareContextMenu(const wxPoint& treePoint) {
    // No node under the pointer gives 0, so leaf is false and the item commands are disabled.
    // "更新列表", "展开列表" and "收缩列表" stay enabled.
    m_hContextItem = m_pCurrentTree->HitTestItem(treePoint);
    const bool leaf = m_hContextItem && !m_pCurrentTree->ItemHasChildren(CNavTreeCtrl::Item(m_hContextItem));
    m_contextMenu.Enable(ids::MenuId(ID_REPORT_ERROR), leaf);
    m_contextMenu.Enable(ids::MenuId(ID_DOWNLOAD_VIDEO), leaf);
    EnablePlayCommands(m_contextMenu, leaf);
}

void CNavView::OnTreeRClick(wxMouseEvent& event) {
    // The event may come from a tree or from the pane. Its point is taken to screen coordinates,
    // then to the current tree's coordinates for the hit test and to the view's for the menu.
    auto* source = static_cast<wxWindow*>(event.GetEventObject());
    const wxPoint screen = source->ClientToScreen(event.GetPosition());
    PrepareContextMenu(m_pCurrentTree->ScreenToClient(screen));
    // PopupMenu returns after the menu closes, so any command chosen has already run with
    // m_hContextItem set above.
    PopupMenu(&m_contextMenu, ScreenToClient(screen));
    // The web views do not repaint on their own what the menu covered.
    wxGetTopLevelParent(this)->Refresh();
}

std::string CNavView::ContextItemUrl() const {
    TreeItemRecord record;
    record.item = m_hContextItem;
    // An empty url results when no node was hit or the node has no record.
    return m_hContextItem && m_pCurrentTree->GetRecord(record) ? record.url : std::string();
}

// These four commands all act on the node under the last right click, and get an empty url when
// there is none.
void CNavView::OnReportError() { m_pane->ReportError(ContextItemUrl()); }

void CNavView::OnDownloadVideo() { OpenVideoDownload(*m_services, ContextItemUrl()); }

void CNavView::OnPlayOutside() { PlayVideoOutside(*m_services, ContextItemUrl(), StartExternalPlayer); }

void CNavView::OnOpenVideoPage() { OpenVideoPageInPlayer(*m_services, ContextItemUrl()); }
