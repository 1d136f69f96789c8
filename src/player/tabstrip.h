#pragma once

#include <wx/window.h>

#include <functional>
#include <vector>

// A strip of fixed-width tabs drawn in the window's own colours (so a recoloured skin
// shows). A click on a tab calls the click handler with the tab's index; the selection
// changes only when the owner selects.
class CTabStrip : public wxWindow {
public:
    CTabStrip(wxWindow* parent, wxWindowID id, const wxRect& rect);

    void InsertItem(int index, const wxString& text);
    void SetItemText(int index, const wxString& text);
    wxString GetItemText(int index) const;
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    void SetItemWidth(int width);
    void SetCurSel(int index);
    int GetCurSel() const { return m_selected; }
    // The tab at a point in this window's coordinates, -1 for none.
    int HitTest(const wxPoint& point) const;

    std::function<void(int)> m_onTabClick;

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftUp(wxMouseEvent& event);

    std::vector<wxString> m_items;
    int m_selected = 0;
    int m_itemWidth = 60;
};
