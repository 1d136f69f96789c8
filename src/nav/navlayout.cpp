/*
 * Computes where the navigation view's controls go, top to bottom: the tab row, the search row,
 * the status row, the tree, the paging row, the preview and the advertisement strip. Each fixed
 * width is raised to what the font needs. The keyword box takes whatever width is left, or a whole
 * row when less than its least width remains. NavViewNeededWidth gives a width at which the search
 * row does not wrap and the status and paging rows fit.
 */
#include "nav/navlayout.h"

#include <algorithm>

namespace {

constexpr int kRowHeight = 20;
constexpr int kSourceWidth = 60;
constexpr int kTypeWidth = 50;
constexpr int kSearchWidth = 20;
constexpr int kFoundWidth = 100;
constexpr int kPageLabelWidth = 20;

struct Widths {
    int source, type, search, found, pageLabel;
};

// Each measure is the larger of the pane's own and the font's need, so a 0 in least keeps the
// pane's measure.
Widths WidthsFor(const NavControlSizes& least) {
    return {std::max(kSourceWidth, least.source), std::max(kTypeWidth, least.type),
            std::max(kSearchWidth, least.search), std::max(kFoundWidth, least.found),
            std::max(kPageLabelWidth, least.pageLabel)};
}

}  // namespace

NavViewLayout LayoutNavView(int width, int height, int miniWinHeight, const NavControlSizes& least) {
    const int w = width;
    const int row = std::max(kRowHeight, least.rowHeight);
    const Widths widths = WidthsFor(least);
    NavViewLayout layout;
    layout.tabs = {0, 0, w, 20};
    // The two tabs share the width with 5 pixels to spare each: a width of 300 gives tabs 145
    // wide.
    layout.tabWidth = w / 2 - 5;

    int top = 20;
    const int afterKeyword = widths.source + widths.type + widths.search;
    // With the default widths afterKeyword is 60 + 50 + 20 = 130; at width 200 with least.keyword
    // 80, the 70 left is less than 80, so the row wraps.
    layout.searchRowWrapped = w - afterKeyword < least.keyword;
    if (layout.searchRowWrapped) {
        layout.keyword = {0, top, w, top + row};
        top += row;
    } else {
        layout.keyword = {0, top, w - afterKeyword, top + row};
    }
    const int typeRight = w - widths.search;
    const int sourceRight = typeRight - widths.type;
    // When the row wraps, the source box stretches from the left edge to the type box, filling the
    // second row.
    layout.source = {layout.searchRowWrapped ? 0 : sourceRight - widths.source, top, sourceRight, top + row};
    layout.type = {sourceRight, top, typeRight, top + row};
    layout.search = {typeRight, top, w, top + row};
    top += row;

    layout.status = {0, top, w - widths.found, top + row};
    layout.found = {w - widths.found, top, w, top + row};
    top += row;

    // The paging row sits on the preview, which the advertisement strip follows.
    const int pagingTop = height - miniWinHeight - 20 - row;
    // The tree takes all the height between the status row and the paging row.
    layout.currentTree = {0, top, w, pagingTop};
    layout.otherTree = {0, 0, 0, 0};
    layout.prevPage = {0, pagingTop, w / 2, pagingTop + row};
    // nextPage stops where the page label begins.
    layout.nextPage = {w / 2, pagingTop, w - widths.pageLabel, pagingTop + row};
    layout.pageLabel = {w - widths.pageLabel, pagingTop, w, pagingTop + row};
    layout.preview = {0, height - miniWinHeight - 22, w, height - 22};
    layout.advertisement = {-5, height - 25, w + 5, height + 5};
    return layout;
}

int NavViewNeededWidth(const NavControlSizes& least) {
    const Widths widths = WidthsFor(least);
    // This uses the same raised widths as LayoutNavView, so at this width its wrap test does not
    // fire.
    const int searchRow = least.keyword + widths.source + widths.type + widths.search;
    const int statusRow = least.status + widths.found;
    // The paging buttons share the row by halves.
    const int pagingRow = std::max(2 * least.prevPage, 2 * (least.nextPage + widths.pageLabel));
    return std::max({searchRow, statusRow, pagingRow});
}
