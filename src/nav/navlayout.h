#pragma once

#include "player/playbacklayout.h"  // PaneRect, the rectangle both panes lay out with

// The least sizes the pane's controls need to show their text in the current font; 0 where
// a control needs no more than the pane's own measure gives it.
struct NavControlSizes {
    int keyword = 0;
    int source = 0;
    int type = 0;
    int search = 0;
    int status = 0;
    int found = 0;
    int prevPage = 0;
    int nextPage = 0;
    int pageLabel = 0;
    int rowHeight = 0;  // the tallest control of the rows
    bool operator==(const NavControlSizes&) const = default;
};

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
    bool searchRowWrapped = false;  // the keyword box has a row of its own over the others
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

// The pane's measure: rows 20 high; the source box 60 wide, the type box 50, the search
// button and the page label 20, the found label 100; every control gets at least the size
// that least asks. When the search row does not fit the width, the keyword box takes a row
// of its own and the source box, the type box and the button follow in the next.
NavViewLayout LayoutNavView(int width, int height, int miniWinHeight, const NavControlSizes& least = {});

// The width at which every row fits on one line.
int NavViewNeededWidth(const NavControlSizes& least);
