#pragma once

#include "nav/navlayout.h"
#include "nav/navservices.h"
#include "nav/navtree.h"
#include "platform/folders.h"
#include "platform/handoff.h"

#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

class CNavTabStrip;
class CNavTreeCtrl;
class CPictureEx;
class CWebBrowser2;
class IPlaybackPane;
class NavPane;
class wxButton;
class wxComboBox;
class wxTreeEvent;

// The navigation pane (0, 1) of the main window: the tab strip over the channel tree and
// the search tree, the search row, the status row, the paging row, the preview browser and
// the advertisement strip. It only shows things and passes commands on: the catalogue,
// the search and the play requests are NavPane's, which changes the controls through
// INavServices (workers' changes are carried out here on the GUI thread).
class CNavView : public wxWindow {
public:
    // Control ids as the pane's resources number them.
    enum {
        IDC_TABS = 0,
        IDC_KEYWORD = 257,
        IDC_SOURCE = 258,
        IDC_TYPE = 259,
        IDC_SEARCH = 273,
        IDC_STATUS = 8225,
        IDC_FOUND = 8226,
        IDC_PREV_PAGE = 8227,
        IDC_NEXT_PAGE = 8228,
        IDC_PAGE = 8229,
        IDC_CHANNEL_TREE = 4129,
        IDC_SEARCH_TREE = 4130,
        IDC_PREVIEW = 4608,
        IDC_ADVERTISEMENT = 4386,
        IDC_BUSY = wxID_ANY,  // the resource numbers it 0xFFFF, the id of a static control
    };
    // Commands of the context menu (resource 148).
    enum {
        ID_UPDATE_LIST = 32783,
        ID_REPORT_ERROR = 32787,
        ID_EXPAND_LIST = 32788,
        ID_COLLAPSE_LIST = 32789,
        ID_DOWNLOAD_VIDEO = 32792,
    };

    // folders: where the data, user.ini and the caches lie. playback may be null (no player pane).
    CNavView(wxWindow* parent, const platform::ProgramFolders& folders, IPlaybackPane* playback);
    // Stops the timers and waits for the workers before the controls go.
    ~CNavView() override;

    // The start-up work at the views' initial update (again for every new document). A
    // document link goes first to the frame, in the record a second instance sends.
    void OnUpdate(const std::string& documentLink = {});
    // Where OnUpdate hands the document's link: the main frame's hand-off handler.
    void SetFrameHandoff(std::function<void(const platform::HandoffRecord&)> handToFrame) {
        m_handToFrame = std::move(handToFrame);
    }
    // The window is closing: timers stop, the catalogue download is abandoned and every
    // worker is waited for. Harmless when called again.
    void Shutdown();

    void ShowChannelTab();
    void ShowSearchTab();
    void OnSearch();
    void OnPrevPage();
    void OnNextPage();
    // The keyboard's way: the keyword box takes the focus with its text selected; a page
    // turns back (-1) or on (1) only when its button is enabled.
    void FocusKeyword();
    void TurnPage(int direction);
    void OnUpdateList();
    void BuildChannelTree();
    void OnExpandList();
    void OnCollapseList();
    void OnReportError();
    void OnDownloadVideo();
    void OnPlayOutside();
    void OnOpenVideoPage();
    // A double click on item of tree: a leaf with a record is played.
    void OnTreeDblClick(CNavTreeCtrl& tree, TreeItemHandle item);
    // A single click at a point of tree: a leaf with a record is shown in the preview.
    void OnTreeClick(CNavTreeCtrl& tree, const wxPoint& point);
    // The right click at a point of the current tree: remembers the item there and enables
    // "报告错误", "下载视频", "用外部播放器播放" and "打开原网页" only for a leaf. OnTreeRClick then shows the menu.
    void PrepareContextMenu(const wxPoint& treePoint);

    // Height of the preview browser (100 shown, 0 closed); the pane is laid out again.
    void SetMiniWinHeight(int height);
    int GetMiniWinHeight() const { return m_nMiniWinHeight; }
    void Relayout();
    // A caption or a box's value changed: the pane is laid out again when a control now
    // needs another size.
    void FitControls();
    // The least sizes of the rows' controls in the current font.
    NavControlSizes LeastSizes() const;
    // The width at which every row of the pane fits on one line.
    int NeededWidth() const;

    // How "报告错误" thanks the user (a modal box by default).
    void SetMessageShower(std::function<void(const std::string& text)> show) { m_showMessage = std::move(show); }
    void ShowMessage(const std::string& text) { m_showMessage(text); }

    NavPane& Pane() { return *m_pane; }
    IPlaybackPane* Playback() const { return m_pPlaybackView; }
    CNavTreeCtrl* ChannelTree() const { return m_channelTree; }
    CNavTreeCtrl* SearchTree() const { return m_searchTree; }
    CNavTreeCtrl* CurrentTree() const { return m_pCurrentTree; }
    CNavTabStrip* Tabs() const { return m_tabs; }
    wxComboBox* KeywordBox() const { return m_keyword; }
    wxComboBox* SourceBox() const { return m_source; }
    wxComboBox* TypeBox() const { return m_type; }
    wxButton* StatusButton() const { return m_status; }
    wxButton* FoundLabel() const { return m_found; }
    wxButton* PrevButton() const { return m_prev; }
    wxButton* NextButton() const { return m_next; }
    wxButton* PageLabel() const { return m_page; }
    CPictureEx* BusyAnimation() const { return m_busy; }
    CWebBrowser2* Preview() const { return m_preview; }
    CWebBrowser2* Advertisement() const { return m_advertisement; }
    wxMenu& ContextMenu() { return m_contextMenu; }
    TreeItemHandle ContextItem() const { return m_hContextItem; }
    wxTimer& Timer(NavTimer timer) { return m_timers.at(static_cast<int>(timer) - 1); }

private:
    void CreateContextMenu();
    void CreateSearchRow();
    void CreateButtons();
    void CreateTrees();
    void CreateBrowsers();
    void MeasureControlsAgain();
    void ShowTab(int tab);
    void Place(wxWindow* control, const PaneRect& rect);
    CNavTreeCtrl* TreeOf(int id) const;
    // The page address of the item under the last right click; empty without a record.
    std::string ContextItemUrl() const;

    void OnSize(wxSizeEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnTreeActivated(wxTreeEvent& event);
    void OnTreeRClick(wxMouseEvent& event);

    const platform::ProgramFolders m_folders;
    IPlaybackPane* const m_pPlaybackView;
    std::function<void(const std::string&)> m_showMessage;
    std::function<void(const platform::HandoffRecord&)> m_handToFrame;

    CNavTabStrip* m_tabs = nullptr;
    wxComboBox* m_keyword = nullptr;
    wxComboBox* m_source = nullptr;
    wxComboBox* m_type = nullptr;
    wxButton* m_search = nullptr;
    wxButton* m_status = nullptr;
    wxButton* m_found = nullptr;
    wxButton* m_prev = nullptr;
    wxButton* m_next = nullptr;
    wxButton* m_page = nullptr;
    CNavTreeCtrl* m_channelTree = nullptr;
    CNavTreeCtrl* m_searchTree = nullptr;
    CNavTreeCtrl* m_pCurrentTree = nullptr;
    CWebBrowser2* m_preview = nullptr;
    CWebBrowser2* m_advertisement = nullptr;
    CPictureEx* m_busy = nullptr;
    wxMenu m_contextMenu;
    TreeItemHandle m_hContextItem = 0;
    int m_nMiniWinHeight = 100;
    NavControlSizes m_least;  // what the last layout was made for
    std::array<wxTimer, 3> m_timers;

    // The services before the pane that uses them: the pane goes first, joining its workers.
    std::unique_ptr<INavServices> m_services;
    std::unique_ptr<NavPane> m_pane;
};
