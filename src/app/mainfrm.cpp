#include "app/mainfrm.h"

#include "app/core/historycleaner.h"
#include "app/core/linkhandoff.h"
#include "app/core/parlowdoc.h"
#include "app/core/proxyrules.h"
#include "app/core/serverreports.h"
#include "app/core/startup.h"
#include "app/framehandoff.h"
#include "app/mainmenu.h"
#include "app/mysplitterwnd.h"
#include "app/programicon.h"
#include "app/resourceids.h"
#include "app/setproxydlg.h"
#include "app/skinengine.h"
#include "app/themedlg.h"
#include "app/wxtext.h"
#include "platform/internet.h"
#include "platform/proxy.h"
#include "platform/shell.h"

#include <gtk/gtk.h>
#include <wx/display.h>
#include <wx/menu.h>

namespace {

constexpr int kPlaybackWidth = 800;

wxSize WorkArea() {
    wxRect area = wxDisplay(0u).GetClientArea();
    return area.GetSize();
}

wxMenu* SubMenu(wxWindow* frame, int index) {
    wxMenuBar* bar = SkinEngineWindowMenu(frame);
    return bar ? bar->GetMenu(index) : nullptr;
}

void SetCheck(wxWindow* frame, int subMenu, int id, bool checked) {
    if (wxMenu* menu = SubMenu(frame, subMenu)) {
        menu->Check(ids::MenuId(id), checked);
    }
}

}  // namespace

CMainFrame::CMainFrame(app::CParlowDoc& document, const platform::ProgramFolders& folders,
                       app::IMessageBox& messageBox)
    : m_document(document),
      m_folders(folders),
      m_messageBox(messageBox),
      m_settings(app::SettingsPath(folders)) {
    // PreCreateWindow: centred on the work area, 750 x 520.
    app::FrameRect rect = app::FullModeRect(WorkArea().x, WorkArea().y);
    Create(nullptr, ids::IDR_MAINFRAME, GbkToWx(Gbk("小窗口更方便")), wxPoint(rect.x, rect.y),
           wxSize(rect.width, rect.height));
    SetName("MainFrame");
    SetIcons(ProgramIcons());
    SetMenuBar(CreateMainMenu());
    SetAcceleratorTable(CreateMainAccelerators());

    OnCreateClient();

    // The window is marked for a second instance exactly while it exists.
    m_handoff = std::make_unique<platform::HandoffListener>(
        app::kInstanceName, [this] { CallAfter(&CMainFrame::ServeHandoffs); });

    Bind(wxEVT_SIZE, &CMainFrame::OnSize, this);
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_MENU, &CMainFrame::OnMenu, this);
    Bind(wxEVT_IDLE, &CMainFrame::PlaceOnceOnScreen, this);
    // A closed menu leaves its picture over the web views until they draw again by
    // themselves, which may take seconds: they draw again at once.
    Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& event) {
        event.Skip();
        Refresh();
    });
}

CMainFrame::~CMainFrame() {
    m_handoff.reset();
    // What the workers still fetch no longer matters: closing waits for no server.
    platform::RequestCancellation cancel;
    m_navigation.reset();
    m_playback.reset();
}

void CMainFrame::OnCreateClient() {
    // The stored proxy comes first: the panes fetch and load their first pages while they
    // are made, and those requests must already take the user's way to the web.
    ApplyStoredProxy();
    m_wndSplitter = new CMySplitterWnd(this, wxID_ANY);  // the first-pane id 0xE900 is past wx's ids
    m_playback = CreatePlaybackPane(m_wndSplitter);
    m_wndSplitter->SetPane(0, m_playback->Window(), kPlaybackWidth);
    m_navigation = CreateNavigationPane(m_wndSplitter, m_folders, m_playback.get(),
                                        [this](const platform::HandoffRecord& record) { OnCopyData(record); });
    m_wndSplitter->SetPane(1, m_navigation->Window(), app::NavigationWidth(m_navigation->NeededWidth()));
    m_bSplitterCreated = true;
}

void CMainFrame::OnInitialUpdate(const std::string& documentLink) {
    m_navigation->OnInitialUpdate(documentLink);
    SetCheck(this, 0, ids::ID_CLOSE_SMALL_WINDOW, m_navigation->GetMiniWinHeight() == 0);
}

void CMainFrame::OnClose(wxCloseEvent& event) {
    // No more hand-offs once the window is going: the channel closes before the panes.
    m_handoff.reset();
    event.Skip();
}

void CMainFrame::ServeHandoffs() {
    if (!m_handoff) {
        return;
    }
    m_handoff->ServePending(
        [this] {
            if (IsIconized()) {
                Iconize(false);
            }
            Show();
            Raise();
        },
        [this](const platform::HandoffRecord& record) { OnCopyData(record); });
}

bool CMainFrame::OnCopyData(const platform::HandoffRecord& record) {
    CFrameHandoffTarget target(*m_navigation);
    app::CarryOutHandoff(record, target);
    return true;
}

void CMainFrame::OnSize(wxSizeEvent& event) {
    wxSize client = GetClientSize();
    if (m_wndSplitter) {
        const int needed = m_navigation ? m_navigation->NeededWidth() : 0;  // none while closing
        app::ColumnWidths columns =
            app::SplitterColumnsForWidth(m_nMode, client.x, m_bSplitterCreated, app::NavigationWidth(needed));
        if (columns.left) {
            m_wndSplitter->SetColumnInfo(0, *columns.left, 0);
        }
        if (columns.right) {
            m_wndSplitter->SetColumnInfo(1, *columns.right, 0);
        }
        m_wndSplitter->SetSize(0, 0, client.x, client.y);
        m_wndSplitter->RecalcLayout();
    }
    event.Skip(false);
}

void CMainFrame::PlaceOnceOnScreen(wxIdleEvent& event) {
    event.Skip();
    // A window manager places a new window by its own rule and may ignore the position it
    // was made with; once it has put the window on the screen, the window asks for its
    // place again, which a manager grants to a window it shows.
    GtkWidget* widget = GetHandle();
    if (!widget || !gtk_widget_get_mapped(widget)) {
        return;
    }
    Unbind(wxEVT_IDLE, &CMainFrame::PlaceOnceOnScreen, this);
    if (m_nMode == app::kFullMode) {
        // Straight to the toolkit: the frame still takes itself to stand where it asked to.
        const app::FrameRect rect = app::FullModeRect(WorkArea().x, WorkArea().y);
        gtk_window_move(GTK_WINDOW(widget), rect.x, rect.y);
    }
}

void CMainFrame::PlaceFrame(const app::FrameRect& rect) {
    SetSize(rect.x, rect.y, rect.width, rect.height);
    wxSizeEvent relayout(GetSize(), GetId());
    OnSize(relayout);
}

void CMainFrame::OnCompactMode() {
    m_nMode = app::kCompactMode;
    wxMenuBar* menu = SkinEngineWindowMenu(this);
    int option = 0;
    SkinEngineSetMenuOption(menu, "m_hMenuDefault", &option);
    SkinEngineRefreshMenu(menu);
    m_playback->SetLayoutMode(app::kCompactMode);
    m_playback->ShowPlayerPage();
    PlaceFrame(app::CompactModeRect(WorkArea().x, WorkArea().y));
    SetCheck(this, 0, ids::ID_COMPACT_MODE, true);
    SetCheck(this, 0, ids::ID_FULL_MODE, false);
}

void CMainFrame::OnFullMode() {
    m_nMode = app::kFullMode;
    wxMenuBar* menu = SkinEngineWindowMenu(this);
    int option = 1;
    SkinEngineSetMenuOption(menu, "m_hMenuDefault", &option);
    SkinEngineRefreshMenu(static_cast<wxWindow*>(this));
    m_playback->SetLayoutMode(app::kFullMode);
    m_playback->ShowPlayerPage();
    PlaceFrame(app::FullModeRect(WorkArea().x, WorkArea().y));
    SetCheck(this, 0, ids::ID_FULL_MODE, true);
    SetCheck(this, 0, ids::ID_COMPACT_MODE, false);
}

bool CMainFrame::WasChecked(int id, const wxCommandEvent* event) const {
    wxMenuBar* bar = SkinEngineWindowMenu(const_cast<CMainFrame*>(this));
    bool now = bar && bar->IsChecked(ids::MenuId(id));
    return (event && ids::CommandFromMenuId(event->GetId()) == id) ? !now : now;
}

void CMainFrame::OnAlwaysOnTop() {
    bool on = !WasChecked(ids::ID_ALWAYS_ON_TOP, m_pMenuEvent);
    SetCheck(this, 0, ids::ID_ALWAYS_ON_TOP, on);
    long style = GetWindowStyleFlag();
    SetWindowStyleFlag(on ? (style | wxSTAY_ON_TOP) : (style & ~wxSTAY_ON_TOP));
}

void CMainFrame::OnCloseSmallWindow() {
    bool close = !WasChecked(ids::ID_CLOSE_SMALL_WINDOW, m_pMenuEvent);
    SetCheck(this, 0, ids::ID_CLOSE_SMALL_WINDOW, close);
    int height = close ? 0 : 100;
    m_navigation->SetMiniWinHeight(height);
    m_settings.WriteText(app::keys::kWindow, app::keys::kMiniWinHight, std::to_string(height));
}

void CMainFrame::ShowProxyTicks(bool on) {
    SetCheck(this, 1, ids::ID_USE_PROXY, on);
    SetCheck(this, 1, ids::ID_NO_PROXY, !on);
}

void CMainFrame::OnUseProxy() {
    bool ticked = WasChecked(ids::ID_USE_PROXY, m_pMenuEvent);
    if (app::UseProxy(m_settings, platform::SetProxyServer) == app::UseProxyOutcome::Switched) {
        ShowProxyTicks(true);
    } else {
        SetCheck(this, 1, ids::ID_USE_PROXY, ticked);  // the ticks stay as they were
        OnProxySettings();
    }
}

void CMainFrame::UseProxyFromDialog() {
    if (app::UseProxy(m_settings, platform::SetProxyServer) == app::UseProxyOutcome::Switched) {
        ShowProxyTicks(true);
    }
}

void CMainFrame::OnNoProxy() {
    ShowProxyTicks(false);
    app::UseNoProxy(m_settings, platform::SetProxyServer);
}

void CMainFrame::ApplyStoredProxy() {
    if (app::ProxyWantedAtStart(m_settings)) {
        OnUseProxy();
    } else {
        OnNoProxy();
    }
}

void CMainFrame::OnProxySettings() {
    const wxCommandEvent* clicked = m_pMenuEvent;
    m_pMenuEvent = nullptr;  // the dialog's own commands are no menu clicks
    CProxyDlg dialog(nullptr, m_settings, [this] { UseProxyFromDialog(); });
    dialog.ShowModal();
    m_pMenuEvent = clicked;
}

void CMainFrame::OnDeleteHistory() { app::DeleteProgramCaches(m_folders); }

void CMainFrame::OnChangeSkin() {
    CThemeDlg dialog(nullptr, m_folders.data, m_settings);
    dialog.ShowModal();
}

void CMainFrame::OnHomePage() { platform::ShellOpen(app::HomePageAddress()); }

void CMainFrame::OnForum() { platform::ShellOpen(app::ForumAddress()); }

void CMainFrame::OnMenu(wxCommandEvent& event) {
    m_pMenuEvent = &event;
    switch (ids::CommandFromMenuId(event.GetId())) {
    case ids::ID_FULL_MODE:
        // Escape, and the item in the full mode, change nothing but the tick.
        m_nMode == app::kFullMode ? SetCheck(this, 0, ids::ID_FULL_MODE, true) : OnFullMode();
        break;
    case ids::ID_COMPACT_MODE:
        // F11, and the ticked item, switch back.
        m_nMode == app::kCompactMode ? OnFullMode() : OnCompactMode();
        break;
    case ids::ID_FIND_KEYWORD: m_navigation->FocusKeyword(); break;
    case ids::ID_PREV_PAGE: m_navigation->PrevPage(); break;
    case ids::ID_NEXT_PAGE: m_navigation->NextPage(); break;
    case ids::ID_ALWAYS_ON_TOP: OnAlwaysOnTop(); break;
    case ids::ID_CLOSE_SMALL_WINDOW: OnCloseSmallWindow(); break;
    case ids::ID_USE_PROXY: OnUseProxy(); break;
    case ids::ID_NO_PROXY: OnNoProxy(); break;
    case ids::ID_PROXY_SETTINGS: OnProxySettings(); break;
    case ids::ID_DELETE_HISTORY: OnDeleteHistory(); break;
    case ids::ID_CHANGE_SKIN: OnChangeSkin(); break;
    case ids::ID_HOME_PAGE: OnHomePage(); break;
    case ids::ID_FORUM: OnForum(); break;
    default: event.Skip(); break;  // the application's commands
    }
    m_pMenuEvent = nullptr;
}
