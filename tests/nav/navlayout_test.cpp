#include "nav/navlayout.h"

#include <gtest/gtest.h>

namespace {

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
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(rows[i].first, rows[i].second) << "row " << i;
    }
}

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

}  // namespace
