// A stand-in for the navigation pane until its window is part of the program: a keyword box
// and the two tabs, with play resolution by the site adapters.
#include "app/panes.h"

#include "app/wxtext.h"
#include "sites/resolveplay.h"

#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace {

// Implements INavigationPane over a panel that holds a keyword combo box above a two-page
// notebook. The pages are empty, and initial update and channel selection do nothing.
class PlaceholderNavigation final : public INavigationPane {
public:
    // The panel's wx parent owns it, so this object deletes neither the panel nor its children.
    explicit PlaceholderNavigation(wxWindow* parent) : m_panel(new wxPanel(parent, wxID_ANY)) {
        m_panel->SetName("NavigationPane");
        m_keyword = new wxComboBox(m_panel, 4131);
        m_tabs = new wxNotebook(m_panel, wxID_ANY);
        m_tabs->AddPage(new wxPanel(m_tabs), GbkToWx(Gbk("频道")));
        m_tabs->AddPage(new wxPanel(m_tabs), GbkToWx(Gbk("搜索")));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_keyword, 0, wxEXPAND);
        sizer->Add(m_tabs, 1, wxEXPAND);
        m_panel->SetSizer(sizer);
    }
    wxWindow* Window() override { return m_panel; }
    void OnInitialUpdate(const std::string&) override {}
    std::string ResolvePlayAddress(const std::string& pageAddress) override {
        // The leading :: calls the free function of the same name; without it this member would
        // call itself.
        return ::ResolvePlayAddress(pageAddress);
    }
    void SelectChannelItem(const std::string&) override {}
    void SetKeywordText(const std::string& keyword) override {
        m_keyword->SetValue(GbkToWx(keyword));
    }
    std::string GetKeywordText() const override { return WxToGbk(m_keyword->GetValue()); }
    // Only counts the calls; nothing reads the count and no search runs.
    void RunSearch() override { ++m_searches; }
    void SetMiniWinHeight(int height) override { m_miniWinHeight = height; }
    int GetMiniWinHeight() const override { return m_miniWinHeight; }

private:
    wxPanel* m_panel;
    wxComboBox* m_keyword;
    wxNotebook* m_tabs;
    int m_searches = 0;
    // Returned until SetMiniWinHeight stores another value; any int is kept as given.
    int m_miniWinHeight = 100;
};

}  // namespace

std::unique_ptr<INavigationPane> CreateNavigationPane(wxWindow* parent) {
    return std::make_unique<PlaceholderNavigation>(parent);
}
