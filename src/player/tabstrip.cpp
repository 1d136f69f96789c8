/*
 * Draws a row of fixed-width tabs from the window's own background and foreground colours, and
 * reports clicks to the owner through m_onTabClick without moving the selection. Every change to
 * the items, the width or the selection repaints the whole strip. The hit test shares HitTestTab
 * with the pane layout and uses the window's client height as the strip height.
 */
#include "player/tabstrip.h"

#include "player/playbacklayout.h"

#include <wx/dcbuffer.h>

CTabStrip::CTabStrip(wxWindow* parent, wxWindowID id, const wxRect& rect)
    : wxWindow(parent, id, rect.GetPosition(), rect.GetSize(), wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE) {
    // With the paint background style wx does not erase the window, so OnPaint clears it through
    // the buffered DC.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CTabStrip::OnPaint, this);
    Bind(wxEVT_LEFT_UP, &CTabStrip::OnLeftUp, this);
}

void CTabStrip::InsertItem(int index, const wxString& text) {
    // An out-of-range index is clamped: -1 inserts at the front and a large index appends.
    index = std::clamp(index, 0, GetItemCount());
    m_items.insert(m_items.begin() + index, text);
    Refresh();
}

void CTabStrip::SetItemText(int index, const wxString& text) {
    if (index >= 0 && index < GetItemCount()) {
        m_items[index] = text;
        Refresh();
    }
}

wxString CTabStrip::GetItemText(int index) const {
    return index >= 0 && index < GetItemCount() ? m_items[index] : wxString();
}

void CTabStrip::SetItemWidth(int width) {
    m_itemWidth = width;
    Refresh();
}

// An out-of-range index is ignored and the old selection stays.
void CTabStrip::SetCurSel(int index) {
    if (index >= 0 && index < GetItemCount()) {
        m_selected = index;
        Refresh();
    }
}

int CTabStrip::HitTest(const wxPoint& point) const {
    return HitTestTab(point.x, point.y, m_itemWidth, GetClientSize().y, GetItemCount());
}

void CTabStrip::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxColour back = GetBackgroundColour();
    dc.SetBackground(wxBrush(back));
    dc.Clear();
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    const int height = GetClientSize().y;
    for (int i = 0; i < GetItemCount(); ++i) {
        const wxRect tab(i * m_itemWidth, 0, m_itemWidth, height);
        // The border is darker than the background (70) and the selected tab lighter (125), so
        // both follow a recoloured skin.
        dc.SetPen(wxPen(back.ChangeLightness(70)));
        dc.SetBrush(wxBrush(i == m_selected ? back.ChangeLightness(125) : back));
        dc.DrawRectangle(tab);
        // Clipping 2 pixels in from each side keeps a long label from spilling into the next tab.
        dc.SetClippingRegion(tab.Deflate(2, 0));
        dc.DrawLabel(m_items[i], tab, wxALIGN_CENTER);
        dc.DestroyClippingRegion();
    }
}

void CTabStrip::OnLeftUp(wxMouseEvent& event) {
    const int tab = HitTest(event.GetPosition());
    if (tab >= 0 && m_onTabClick) {
        m_onTabClick(tab);
    }
}
