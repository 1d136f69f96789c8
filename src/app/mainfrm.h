#pragma once

#include "app/core/framegeometry.h"
#include "app/core/settings.h"
#include "app/panes.h"
#include "platform/handoff.h"

#include <wx/frame.h>

#include <memory>
#include <string>

namespace app {
class CParlowDoc;
class IMessageBox;
}
class CMySplitterWnd;

// The program's one top-level window: the splitter with the playback pane (0, 0) and the
// navigation pane (0, 1), the main menu's commands, and the hand-off channel that makes the
// window findable by a second instance for as long as it exists.
class CMainFrame : public wxFrame {
public:
    CMainFrame(app::CParlowDoc& document, const platform::ProgramFolders& folders,
               app::IMessageBox& messageBox);
    ~CMainFrame() override;

    // The views' initial update (at start-up and for a new or opened document): the
    // navigation pane's start-up work with the document's link; then "关闭小窗口" shows
    // whether the pane's small window is closed.
    void OnInitialUpdate(const std::string& documentLink);

    // The link hand-off of a second instance (or the navigation pane's start-up link).
    bool OnCopyData(const platform::HandoffRecord& record);

    // The menu commands, callable directly (tests, the navigation pane).
    void OnFullMode();
    void OnCompactMode();
    void OnAlwaysOnTop();
    void OnCloseSmallWindow();
    void OnUseProxy();
    void OnNoProxy();
    void OnProxySettings();
    void OnDeleteHistory();
    void OnChangeSkin();
    void OnHomePage();
    void OnForum();

    int Mode() const { return m_nMode; }
    bool IsHandoffListening() const { return m_handoff && m_handoff->IsListening(); }
    IPlaybackPane* PlaybackPane() const { return m_playback.get(); }
    INavigationPane* NavigationPane() const { return m_navigation.get(); }
    CMySplitterWnd* Splitter() const { return m_wndSplitter; }
    app::ISettings& Settings() { return m_settings; }

private:
    void OnCreateClient();
    void ApplyStoredProxy();
    // "应用" in the proxy dialog: switch on when a server was stored, never reopen the dialog.
    void UseProxyFromDialog();
    void ShowProxyTicks(bool on);
    void PlaceFrame(const app::FrameRect& rect);
    void PlaceOnceOnScreen(wxIdleEvent& event);
    void ServeHandoffs();
    void OnSize(wxSizeEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnMenu(wxCommandEvent& event);
    // The state of a check item before the command: a click has already toggled it.
    bool WasChecked(int id, const wxCommandEvent* event) const;

    app::CParlowDoc& m_document;
    platform::ProgramFolders m_folders;
    app::IMessageBox& m_messageBox;
    app::ProfileSettings m_settings;
    CMySplitterWnd* m_wndSplitter = nullptr;
    std::unique_ptr<IPlaybackPane> m_playback;
    std::unique_ptr<INavigationPane> m_navigation;
    int m_nMode = app::kFullMode;
    bool m_bSplitterCreated = false;
    std::unique_ptr<platform::HandoffListener> m_handoff;
    const wxCommandEvent* m_pMenuEvent = nullptr;  // the click being handled, if any
};
