#pragma once

#include "player/contextmenuhost.h"
#include "player/guithreadcall.h"
#include "player/playbacklayout.h"
#include "player/tabstrip.h"
#include "player/webbrowser2.h"

#include <wx/bitmap.h>
#include <wx/window.h>

#include <functional>
#include <string>

// The playback pane: a tab strip over the notice browser (tab 0) or the player browser
// (tab 1), the advertisement band and the decorative bottom strip. The window mode and
// heights (CPlaybackPaneState) are written by the main frame, which then calls
// ShowPlayerPage.
class CParlowView : public wxWindow, public CPlaybackPaneState {
public:
    enum {
        IDC_TABS = 12322,
        IDC_PLAYER = 12545,
        IDC_NOTICE = 12546,
        IDC_AD = 12547,
        IDC_BOTTOM = 12548,
    };

    CParlowView(wxWindow* parent, wxWindowID id = wxID_ANY);
    ~CParlowView() override;

    // Tab 1 and the player browser to the front. Any thread: a worker waits until the GUI
    // thread has done it.
    void ShowPlayerPage();
    // Tab 0 and the notice browser to the front (GUI thread).
    void ShowNoticePage();
    // Label of tab index (GBK text). Any thread, as ShowPlayerPage.
    void SetTabText(int index, const std::string& text);
    // Compact (3) or full (1) mode: what the main frame's mode commands do to this view.
    void SetLayoutMode(int mode);
    // Who shows the player browser's right-click menu; null shows none.
    void SetContextMenuHost(IContextMenuHost* host);

    // The page address of the video the player shows (or last tried); "" before the first.
    std::string CurrentVideoPage() const;
    // "用外部播放器播放": the current video in the outside player (externalplayer.h); a message
    // when there is none or the player could not be started (GUI thread).
    void PlayOutside();
    // "打开原网页": the current video's own page in the player (GUI thread).
    void OpenVideoPage();
    // How the view tells the user something (a modal box by default); GBK text.
    void SetMessageShower(std::function<void(const std::string& text)> show) { m_showMessage = std::move(show); }

    wxString GetTabText(int index) const { return m_tabs->GetItemText(index); }
    int GetCurrentTab() const { return m_tabs->GetCurSel(); }
    CTabStrip* GetTabStrip() const { return m_tabs; }

    // Children with two-step creation: destroyed with the view, before its base.
    CWebBrowser2 m_noticeBrowser;
    CWebBrowser2 m_playerBrowser;
    CWebBrowser2* m_pCurrentBrowser = &m_noticeBrowser;
    CWebBrowser2 m_adBrowser;
    CWebBrowser2 m_bottomBrowser;

private:
    void CreateBrowsers();
    void StartAdBand();
    void Relayout();
    void OnSize(wxSizeEvent& event);
    void OnTabClick(int tab);

    CTabStrip* m_tabs = nullptr;
    wxBitmap m_bmpBackground;  // loaded as the program always did; not drawn
    CGuiThreadCall m_gui;
    std::function<void(const std::string&)> m_showMessage;
};
