#pragma once

#include <wx/window.h>

#include <array>

// The frame's static splitter: one row, two columns, a bar 1 pixel wide and no borders.
// Column 0 takes its ideal width (cut to the client area), column 1 the rest. The
// background is never erased: the panes cover it.
class CMySplitterWnd : public wxWindow {
public:
    static constexpr int kBarWidth = 1;

    CMySplitterWnd(wxWindow* parent, wxWindowID id);

    // Puts window into column col (0 or 1) with an initial ideal width.
    void SetPane(int col, wxWindow* window, int idealWidth);
    wxWindow* GetPane(int col) const { return m_panes.at(col); }
    void SetColumnInfo(int col, int idealWidth, int minWidth);
    int GetColumnIdeal(int col) const { return m_ideal.at(col); }
    // Places the panes for the current client size.
    void RecalcLayout();

private:
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}

    std::array<wxWindow*, 2> m_panes{};
    std::array<int, 2> m_ideal{};
    std::array<int, 2> m_min{};
};
