#pragma once

// Where the navigation view puts its controls for a client area of width x height, with
// the preview browser miniWinHeight high (0 closes it). Rectangles are left, top, right,
// bottom in client coordinates; a rectangle with no area hides its control.
struct NavRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const NavRect&) const = default;
};

struct NavViewLayout {
    NavRect tabs;
    int tabWidth = 0;  // both tabs have this width
    NavRect keyword;
    NavRect source;
    NavRect type;
    NavRect search;
    NavRect status;
    NavRect found;
    NavRect currentTree;
    NavRect otherTree;  // no area: only the tree of the chosen tab is shown
    NavRect prevPage;
    NavRect nextPage;
    NavRect pageLabel;
    NavRect preview;
    NavRect advertisement;  // reaches 5 pixels past the sides and the bottom, hiding its frame
};

NavViewLayout LayoutNavView(int width, int height, int miniWinHeight);
