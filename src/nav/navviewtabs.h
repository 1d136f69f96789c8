#pragma once

#include <wx/window.h>

#include <array>
#include <functional>

// The navigation view's tab strip (id 0): two tabs of a fixed width that choose the tree
// shown. A click on a tab reports its index; a click beside the tabs reports nothing.
class CNavTabStrip : public wxWindow {
public:
    CNavTabStrip(wxWindow* parent, wxWindowID id, std::array<wxString, 2> labels);

    void SetTabWidth(int width);
    void SetCurSel(int tab);
    int GetCurSel() const { return m_selected; }
    // The tab at a point in the strip's client coordinates, or -1.
    int HitTest(const wxPoint& point) const;
    void OnTabClick(std::function<void(int tab)> handler) { m_onClick = std::move(handler); }

private:
    wxRect TabRect(int tab) const;
    void OnPaint(wxPaintEvent&);
    void OnLeftDown(wxMouseEvent& event);

    std::array<wxString, 2> m_labels;
    int m_tabWidth = 60;
    int m_selected = 0;
    std::function<void(int)> m_onClick;
};
