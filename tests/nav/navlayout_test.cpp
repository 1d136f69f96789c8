/*
 * Checks LayoutNavView, which turns a pane width, height and preview height into one PaneRect per
 * control, and NavViewNeededWidth, which gives the narrowest width that keeps the search row on
 * one line. LayoutNavView can also take minimum control sizes. Rects read {left, top, right,
 * bottom}. From the top, the rows stack as tabs, search, status, tree, paging and preview, and an
 * advertisement strip is placed against the pane bottom.
 */
#include "nav/navlayout.h"

#include <gtest/gtest.h>

namespace {

// With 250×600 and a 100-pixel preview, the 20-pixel rows start at 0, 20 and 40. The tree fills 60
// to 460 and the paging row 460 to 480. The preview starts 2 pixels inside the paging row, at 478,
// and the strip runs 5 pixels past the sides and the bottom (−5..255, 575..605).
TEST(NavViewLayoutTest, PlacesEveryControlByTheSizeAndThePreviewHeight) {
    const NavViewLayout shown = LayoutNavView(250, 600, 100);
    EXPECT_EQ(shown.tabWidth, 120);
    const std::pair<PaneRect, PaneRect> rows[] = {
        {shown.tabs, {0, 0, 250, 20}},          {shown.keyword, {0, 20, 120, 40}},
        {shown.source, {120, 20, 180, 40}},     {shown.type, {180, 20, 230, 40}},
        {shown.search, {230, 20, 250, 40}},     {shown.status, {0, 40, 150, 60}},
        {shown.found, {150, 40, 250, 60}},      {shown.currentTree, {0, 60, 250, 460}},
        {shown.otherTree, {0, 0, 0, 0}},        {shown.prevPage, {0, 460, 125, 480}},
        {shown.nextPage, {125, 460, 230, 480}}, {shown.pageLabel, {230, 460, 250, 480}},
        {shown.preview, {0, 478, 250, 578}},    {shown.advertisement, {-5, 575, 255, 605}},
    };
    // The index in the message names the failing pair, since the rects carry no names.
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(rows[i].first, rows[i].second) << "row " << i;
    }
}

// With no preview, the paging row drops to 560..580 and the tree grows to 560, while the strip
// stays at 575. nextPage ends at 231, which is the width less the 20-pixel page label.
TEST(NavViewLayoutTest, AClosedPreviewLeavesThePagingRowAboveTheAdvertisement) {
    const NavViewLayout closed = LayoutNavView(251, 600, 0);
    EXPECT_EQ(closed.tabWidth, 120);  // half of an odd width rounds down
    EXPECT_EQ(closed.preview.Height(), 0);
    EXPECT_EQ(closed.currentTree, (PaneRect{0, 60, 251, 560}));
    EXPECT_EQ(closed.prevPage, (PaneRect{0, 560, 125, 580}));
    EXPECT_EQ(closed.nextPage, (PaneRect{125, 560, 231, 580}));
    // The advertisement strip covers the lowest 5 pixels of the paging row.
    EXPECT_EQ(closed.advertisement.top, closed.prevPage.bottom - 5);
}

// The search row is filled from the right at the minimums, which leaves 250−24−58−72 = 96 to the
// keyword box, still above its 60. Found needs 110, so status shrinks to 140. The page label needs
// 27, so nextPage ends at 223.
TEST(NavViewLayoutTest, ControlsThatNeedMoreGetItAndTheKeywordBoxGivesWay) {
    NavControlSizes least;
    least.keyword = 60;
    least.source = 72;
    least.type = 58;
    least.search = 24;
    least.found = 110;
    least.pageLabel = 27;
    const NavViewLayout wide = LayoutNavView(250, 600, 100, least);
    EXPECT_FALSE(wide.searchRowWrapped);
    EXPECT_EQ(wide.search, (PaneRect{226, 20, 250, 40}));
    EXPECT_EQ(wide.type, (PaneRect{168, 20, 226, 40}));
    EXPECT_EQ(wide.source, (PaneRect{96, 20, 168, 40}));
    EXPECT_EQ(wide.keyword, (PaneRect{0, 20, 96, 40}));
    EXPECT_EQ(wide.found, (PaneRect{140, 40, 250, 60}));
    EXPECT_EQ(wide.status, (PaneRect{0, 40, 140, 60}));
    EXPECT_EQ(wide.pageLabel, (PaneRect{223, 460, 250, 480}));
    EXPECT_EQ(wide.nextPage, (PaneRect{125, 460, 223, 480}));
    EXPECT_EQ(NavViewNeededWidth(least), 60 + 72 + 58 + 24);
}

// At 200, below the needed 214, the keyword box gets a row of its own and the other three share
// the next row. Source takes the rest (200−24−58 = 118), and every row below moves down 20.
TEST(NavViewLayoutTest, ANarrowPaneWrapsTheSearchRowAndKeepsItsOrder) {
    NavControlSizes least;
    least.keyword = 60;
    least.source = 72;
    least.type = 58;
    least.search = 24;
    const NavViewLayout narrow = LayoutNavView(200, 600, 100, least);
    EXPECT_TRUE(narrow.searchRowWrapped);
    EXPECT_EQ(narrow.keyword, (PaneRect{0, 20, 200, 40}));
    EXPECT_EQ(narrow.source, (PaneRect{0, 40, 118, 60}));
    EXPECT_EQ(narrow.type, (PaneRect{118, 40, 176, 60}));
    EXPECT_EQ(narrow.search, (PaneRect{176, 40, 200, 60}));
    EXPECT_EQ(narrow.status.top, 60);
    EXPECT_EQ(narrow.currentTree, (PaneRect{0, 80, 200, 460}));
    // Exactly wide enough: one row.
    EXPECT_FALSE(LayoutNavView(NavViewNeededWidth(least), 600, 100, least).searchRowWrapped);
    EXPECT_TRUE(LayoutNavView(NavViewNeededWidth(least) - 1, 600, 100, least).searchRowWrapped);
}

// rowHeight 26 applies to the search, status and paging rows but not to the 20-pixel tab strip.
// The paging row keeps its bottom at 480, so the tree loses 12 pixels.
TEST(NavViewLayoutTest, TallerControlsMakeTallerRows) {
    NavControlSizes least;
    least.rowHeight = 26;
    const NavViewLayout tall = LayoutNavView(250, 600, 100, least);
    EXPECT_EQ(tall.tabs, (PaneRect{0, 0, 250, 20}));
    EXPECT_EQ(tall.keyword, (PaneRect{0, 20, 120, 46}));
    EXPECT_EQ(tall.status, (PaneRect{0, 46, 150, 72}));
    EXPECT_EQ(tall.currentTree, (PaneRect{0, 72, 250, 454}));
    EXPECT_EQ(tall.prevPage, (PaneRect{0, 454, 125, 480}));
    // The preview and the advertisement strip stay where they were.
    EXPECT_EQ(tall.preview, (PaneRect{0, 478, 250, 578}));
    EXPECT_EQ(tall.advertisement, (PaneRect{-5, 575, 255, 605}));
}

// prevPage gets half the paging row, so that row needs twice the larger of prevPage (2×140 = 280)
// and nextPage plus pageLabel (2×(120+30) = 300). The result is the widest row.
TEST(NavViewLayoutTest, NeededWidthIsTheWidestRow) {
    const struct {
        NavControlSizes least;
        int needed;
    } cases[] = {
        {{}, 60 + 50 + 20},
        {{.status = 200}, 300},
        {{.prevPage = 140}, 280},
        {{.nextPage = 120, .pageLabel = 30}, 300},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NavViewNeededWidth(c.least), c.needed);
    }
}

}  // namespace
