#pragma once

#include "player/playbacklayout.h"  // PaneRect, the rectangle both panes lay out with

// Where the navigation view puts its controls for a client area of width x height, with
// the preview browser miniWinHeight high (0 closes it). Rectangles are left, top, right,
// bottom in client coordinates; a rectangle with no area hides its control.
struct NavViewLayout {
    PaneRect tabs;
    int tabWidth = 0;  // both tabs have this width
    PaneRect keyword;
    PaneRect source;
    PaneRect type;
    PaneRect search;
    PaneRect status;
    PaneRect found;
    PaneRect currentTree;
    PaneRect otherTree;  // no area: only the tree of the chosen tab is shown
    PaneRect prevPage;
    PaneRect nextPage;
    PaneRect pageLabel;
    PaneRect preview;
    PaneRect advertisement;  // reaches 5 pixels past the sides and the bottom, hiding its frame
};

NavViewLayout LayoutNavView(int width, int height, int miniWinHeight);
