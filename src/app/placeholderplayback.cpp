// A stand-in for the playback pane while the program is built without it: it shows the tab
// labels and keeps the last player address, so the frame can be used and tested.
#include "app/panes.h"

#include "app/wxtext.h"

#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace {

class PlaceholderPlayback final : public IPlaybackPane {
public:
    explicit PlaceholderPlayback(wxWindow* parent) : m_panel(new wxPanel(parent, wxID_ANY)) {
        m_panel->SetName("PlaybackPane");
        m_tabs = new wxNotebook(m_panel, 12322);
        for (int i = 0; i < 2; ++i) {
            m_tabs->AddPage(new wxPanel(m_tabs), GbkToWx(Gbk("节目导视")));
        }
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_tabs, 1, wxEXPAND);
        m_panel->SetSizer(sizer);
    }
    wxWindow* Window() override { return m_panel; }
    void ShowPlayerPage() override { m_tabs->SetSelection(1); }
    void SetTabText(int index, const std::string& text) override {
        m_tabs->SetPageText(index, GbkToWx(text));
    }
    std::string GetTabText(int index) const override {
        return WxToGbk(m_tabs->GetPageText(index));
    }
    void SetLayoutMode(int mode) override { m_mode = mode; }
    void NavigatePlayer(const std::string& address) override { m_last = address; }
    std::string LastPlayerAddress() const override { return m_last; }

private:
    wxPanel* m_panel;
    wxNotebook* m_tabs;
    int m_mode = 1;
    std::string m_last;
};

}  // namespace

std::unique_ptr<IPlaybackPane> CreatePlaybackPane(wxWindow* parent) {
    return std::make_unique<PlaceholderPlayback>(parent);
}
