/*
 * Lays out two panes in one row: column 0 takes its ideal width clamped to the client width,
 * column 1 the rest after a 1-pixel bar, and a zero-width column is hidden. SetPane lays out at
 * once, SetColumnInfo does not, so callers follow it with RecalcLayout.
 */
#include "app/mysplitterwnd.h"

#include <algorithm>

CMySplitterWnd::CMySplitterWnd(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, parent->GetClientSize(), wxBORDER_NONE) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_SIZE, &CMySplitterWnd::OnSize, this);
    Bind(wxEVT_ERASE_BACKGROUND, &CMySplitterWnd::OnEraseBackground, this);
}

void CMySplitterWnd::SetPane(int col, wxWindow* window, int idealWidth) {
    m_panes.at(col) = window;
    m_ideal.at(col) = idealWidth;
    RecalcLayout();
}

void CMySplitterWnd::SetColumnInfo(int col, int idealWidth, int minWidth) {
    m_ideal.at(col) = idealWidth;
    m_min.at(col) = minWidth;
}

void CMySplitterWnd::RecalcLayout() {
    wxSize client = GetClientSize();
    // A column narrower than its minimum is hidden, as the static splitter does.
    int left = std::clamp(m_ideal[0], 0, std::max(client.x, 0));
    // For example, ideal 150 with minimum 200 hides column 0, and column 1 then starts at 0 with
    // no bar.
    if (left < m_min[0]) {
        left = 0;
    }
    int rightStart = left == 0 ? 0 : left + kBarWidth;
    int right = std::max(client.x - rightStart, 0);
    if (m_ideal[1] == 0 && left >= client.x) {
        right = 0;
    }
    if (m_panes[0]) {
        m_panes[0]->SetSize(0, 0, left, client.y);
        m_panes[0]->Show(left > 0);
    }
    if (m_panes[1]) {
        m_panes[1]->SetSize(rightStart, 0, right, client.y);
        m_panes[1]->Show(right > 0);
    }
}

void CMySplitterWnd::OnSize(wxSizeEvent& event) {
    RecalcLayout();
    event.Skip();
}
