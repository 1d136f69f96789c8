/*
 * Checks frame placement and splitter column widths against worked screen sizes.
 */
#include "app/core/framegeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameGeometry, FullAndCompactPlacement) {
    // Full mode centres a 750 x 520 frame: (1280 - 750) / 2 = 265 and (1024 - 520) / 2 = 252.
    // Compact mode leaves 100 pixels between its 300 x 300 frame and the right and bottom edges.
    EXPECT_EQ(app::FullModeRect(1280, 1024), (app::FrameRect{265, 252, 750, 520}));
    EXPECT_EQ(app::FullModeRect(751, 521), (app::FrameRect{0, 0, 750, 520}));
    EXPECT_EQ(app::FullModeRect(700, 500), (app::FrameRect{-25, -10, 750, 520}));  // truncates
    EXPECT_EQ(app::CompactModeRect(1280, 1024), (app::FrameRect{880, 624, 300, 300}));
}

TEST(FrameGeometry, SplitterColumnsPerMode) {
    using app::ColumnWidths;
    struct Case {
        int mode, width;
        bool created;
        ColumnWidths columns;
    } cases[] = {
        {1, 750, true, {500, std::nullopt}},
        {1, 301, true, {51, std::nullopt}},
        {1, 300, true, {}},
        {1, 750, false, {}},
        {3, 300, true, {300, 0}},
        {3, -4, true, {0, 0}},
    };
    // In mode 1 the first column is the width less the navigation pane (750 gives 500, 301 gives
    // 51), and nothing is set at 300 or before the splitter is created. Mode 3 takes the whole
    // width and gives 0 for a negative one.
    for (const Case& c : cases) {
        EXPECT_EQ(app::SplitterColumnsForWidth(c.mode, c.width, c.created), c.columns)
            << c.mode << " " << c.width;
    }
    // A navigation pane whose controls need more than 250 keeps that width.
    EXPECT_EQ(app::NavigationWidth(0), 250);
    EXPECT_EQ(app::NavigationWidth(250), 250);
    EXPECT_EQ(app::NavigationWidth(312), 312);
    EXPECT_EQ(app::SplitterColumnsForWidth(1, 750, true, 312), (ColumnWidths{438, std::nullopt}));
    EXPECT_EQ(app::SplitterColumnsForWidth(1, 200, true, 312), (ColumnWidths{}));
}

}  // namespace
