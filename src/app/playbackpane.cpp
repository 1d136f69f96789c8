// The playback pane: the player library's CParlowView, as the main frame speaks to it.
#include "app/panes.h"

#include "app/resourceids.h"
#include "app/wxtext.h"
#include "player/contextmenuhost.h"
#include "player/parlowview.h"
#include "player/playcommandsmenu.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/toplevel.h>

namespace {

// A right click on the player browser shows the main menu's first sub-menu at the cursor;
// its commands and check marks are those of the frame's menu bar. Below them, the video's
// own commands: play it outside, open its page.
class MainMenuPopup final : public IContextMenuHost {
public:
    explicit MainMenuPopup(CParlowView* view) : m_view(view) {}
    void ShowContextMenu(const wxPoint& screenPos) override {
        auto* frame = wxDynamicCast(wxGetTopLevelParent(m_view), wxFrame);
        wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
        if (!bar) {
            return;
        }
        wxMenu popup;
        for (wxMenuItem* item : bar->GetMenu(0)->GetMenuItems()) {
            if (item->IsSeparator()) {
                popup.AppendSeparator();
            } else if (item->IsCheckable()) {
                popup.AppendCheckItem(item->GetId(), item->GetItemLabel())->Check(item->IsChecked());
            } else {
                popup.Append(item->GetId(), item->GetItemLabel());
            }
        }
        popup.AppendSeparator();
        AppendPlayCommands(popup);
        EnablePlayCommands(popup, !m_view->CurrentVideoPage().empty());
        // The menu's own handlers come before the frame's.
        popup.Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_view->PlayOutside(); }, ids::MenuId(ID_PLAY_OUTSIDE));
        popup.Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_view->OpenVideoPage(); }, ids::MenuId(ID_OPEN_VIDEO_PAGE));
        frame->PopupMenu(&popup, frame->ScreenToClient(screenPos));
    }

private:
    CParlowView* m_view;
};

class PlaybackPane final : public IPlaybackPane {
public:
    explicit PlaybackPane(wxWindow* parent)
        : m_view(new CParlowView(parent)), m_popup(m_view) {
        m_view->SetContextMenuHost(&m_popup);
    }
    ~PlaybackPane() override { m_view->SetContextMenuHost(nullptr); }

    wxWindow* Window() override { return m_view; }
    void ShowPlayerPage() override { m_view->ShowPlayerPage(); }
    void SetTabText(int index, const std::string& text) override { m_view->SetTabText(index, text); }
    std::string GetTabText(int index) const override { return WxToGbk(m_view->GetTabText(index)); }
    void SetLayoutMode(int mode) override { m_view->SetLayoutMode(mode); }
    void NavigatePlayer(const std::string& address) override {
        m_view->m_playerBrowser.Navigate(address);
    }
    std::string LastPlayerAddress() const override {
        return m_view->m_playerBrowser.GetLastAddress();
    }

private:
    CParlowView* m_view;
    MainMenuPopup m_popup;
};

}  // namespace

std::unique_ptr<IPlaybackPane> CreatePlaybackPane(wxWindow* parent) {
    return std::make_unique<PlaybackPane>(parent);
}
