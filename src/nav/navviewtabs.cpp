/*
 * Draws two equal tabs side by side with a small dead gap between them, and turns left clicks into
 * tab indices for the handler set by OnTabClick. Width and selection are plain fields; setting
 * either repaints, and painting reads them along with the client height.
 */
#include "nav/navviewtabs.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

namespace {
constexpr int kTabGap = 2;  // between the tabs, where a click chooses nothing
}

CNavTabStrip::CNavTabStrip(wxWindow* parent, wxWindowID id, std::array<wxString, 2> labels)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE), m_labels(std::move(labels)) {
    // With a paint-style background and a buffered DC, OnPaint clears and draws the whole strip
    // itself without flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CNavTabStrip::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CNavTabStrip::OnLeftDown, this);
}

void CNavTabStrip::SetTabWidth(int width) {
    m_tabWidth = std::max(width, 0);
    Refresh();
}

void CNavTabStrip::SetCurSel(int tab) {
    m_selected = tab;
    Refresh();
}

wxRect CNavTabStrip::TabRect(int tab) const {
    // Tab n starts at n times (width plus gap): with the default width 60, tab 0 spans x 0–59 and
    // tab 1 starts at 62, so x 60–61 belongs to no tab.
    return wxRect(tab * (m_tabWidth + kTabGap), 0, m_tabWidth, GetClientSize().y);
}

int CNavTabStrip::HitTest(const wxPoint& point) const {
    for (int tab = 0; tab < 2; ++tab) {
        if (TabRect(tab).Contains(point)) {
            return tab;
        }
    }
    return -1;
}

void CNavTabStrip::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    dc.SetFont(GetFont());
    for (int tab = 0; tab < 2; ++tab) {
        const wxRect rect = TabRect(tab);
        const bool selected = tab == m_selected;
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_WINDOW : wxSYS_COLOUR_BTNFACE)));
        dc.DrawRectangle(rect);
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
        dc.DrawLabel(m_labels[tab], rect, wxALIGN_CENTER);
    }
}

void CNavTabStrip::OnLeftDown(wxMouseEvent& event) {
    const int tab = HitTest(event.GetPosition());
    if (tab >= 0 && m_onClick) {
        m_onClick(tab);
    }
    event.Skip();
}
