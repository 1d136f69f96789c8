// The navigation pane as the main frame asks for it.
#include "app/panes.h"

#include "app/wxtext.h"
#include "nav/navtreectrl.h"
#include "nav/navview.h"
#include "nav/navpane.h"

#include <wx/combobox.h>
#include <wx/weakref.h>

namespace {

// Puts a CNavView behind INavigationPane. The view is a child window that its parent destroys, so
// it is held by a wxWeakRef, which turns null when that happens.
class CNavigationPane final : public INavigationPane {
public:
    CNavigationPane(wxWindow* parent, const platform::ProgramFolders& folders, IPlaybackPane* playback,
                    FrameHandoff handToFrame)
        : m_view(new CNavView(parent, folders, playback)) {
        m_view->SetFrameHandoff(std::move(handToFrame));
    }
    // The frame lets go of the pane before its windows are destroyed: the workers end here,
    // while every control they report to still exists.
    ~CNavigationPane() override {
        // If the window went first, the reference is null and there is nothing left to stop.
        if (m_view) {
            m_view->Shutdown();
        }
    }

    wxWindow* Window() override { return m_view.get(); }
    // Unlike the destructor, these forwarding calls assume that the view still exists.
    void OnInitialUpdate(const std::string& documentLink) override { m_view->OnUpdate(documentLink); }
    void PlayPage(const std::string& pageAddress, const std::string& title) override {
        m_view->Pane().PlayPage(pageAddress, title);
    }
    void SelectChannelItem(const std::string& name) override { m_view->ChannelTree()->SelectItemByName(name); }
    void SetKeywordText(const std::string& keyword) override { m_view->KeywordBox()->SetValue(GbkToWx(keyword)); }
    std::string GetKeywordText() const override { return WxToGbk(m_view->KeywordBox()->GetValue()); }
    void RunSearch() override { m_view->OnSearch(); }
    void SetMiniWinHeight(int height) override { m_view->SetMiniWinHeight(height); }
    int GetMiniWinHeight() const override { return m_view->GetMiniWinHeight(); }
    int NeededWidth() const override { return m_view->NeededWidth(); }
    void FocusKeyword() override { m_view->FocusKeyword(); }
    // Paging from the frame goes through TurnPage, so it does nothing while the matching button is
    // disabled.
    void PrevPage() override { m_view->TurnPage(-1); }
    void NextPage() override { m_view->TurnPage(1); }

private:
    wxWeakRef<CNavView> m_view;
};

}  // namespace

std::unique_ptr<INavigationPane> CreateNavigationPane(wxWindow* parent, const platform::ProgramFolders& folders,
                                                     IPlaybackPane* playback, FrameHandoff handToFrame) {
    // The frame's hand-off handler is moved into the view, which calls it from OnUpdate with the
    // document's link.
    return std::make_unique<CNavigationPane>(parent, folders, playback, std::move(handToFrame));
}
