/*
 * Checks the playback pane's layout rules with small tables. CPlaybackPaneState holds the mode,
 * the chosen tab and the heights of the tab strip, ad band and bottom strip. ComputePlaybackLayout
 * turns such a state and the pane's size into a rectangle for each browser. StateAfter reaches
 * each state through the same calls the tests above check, and HitTestTab is checked on its own as
 * a function of the point, the tab size and the tab count.
 */
#include "player/playbacklayout.h"

#include <gtest/gtest.h>

namespace {

// The pane's state after a sequence of what the frame and the tabs do to it.
CPlaybackPaneState StateAfter(int mode, int tab) {
    CPlaybackPaneState state;
    // A default state is already in full mode on the notice tab, so a call is made only when the
    // mode or the tab differs from that.
    if (mode != kFullMode) {
        state.SetWindowMode(mode);
    }
    if (tab == kPlayerTab) {
        state.SelectPlayerTab();
    }
    return state;
}

TEST(PlaybackPaneState, StartsOnTheNoticeInFullMode) {
    const CPlaybackPaneState state;
    EXPECT_EQ(state.m_nLayoutMode, kFullMode);
    EXPECT_EQ(state.m_nTabHeight, 20);
    EXPECT_EQ(state.m_nAdBandHeight, 0);
    EXPECT_EQ(state.m_nBottomHeight, 20);
    EXPECT_EQ(state.m_nCurrentTab, kNoticeTab);
}

TEST(PlaybackPaneState, AdBandOnlyUnderThePlayerInFullMode) {
    CPlaybackPaneState state;
    state.SelectPlayerTab();
    EXPECT_EQ(state.m_nAdBandHeight, 20);
    EXPECT_EQ(state.m_nCurrentTab, kPlayerTab);
    state.SelectNoticeTab();
    EXPECT_EQ(state.m_nAdBandHeight, 0);
    EXPECT_EQ(state.m_nCurrentTab, kNoticeTab);

    state.SetWindowMode(kCompactMode);
    state.SelectPlayerTab();
    EXPECT_EQ(state.m_nLayoutMode, kCompactMode);
    // Compact mode leaves no height for the tabs, the ad band or the bottom strip, even with the
    // player tab chosen.
    EXPECT_EQ(state.m_nTabHeight + state.m_nAdBandHeight + state.m_nBottomHeight, 0);

    // The player tab stays chosen across the mode change, so going back to full mode brings back
    // the 20-pixel ad band along with the other heights.
    state.SetWindowMode(kFullMode);
    EXPECT_EQ(state.m_nTabHeight, 20);
    EXPECT_EQ(state.m_nAdBandHeight, 20);
    EXPECT_EQ(state.m_nBottomHeight, 20);
}

// The expected values follow the state's heights. With the player tab in full mode at 800x500, the
// current browser's last value drops from 480 to 460: 500 minus the 20-pixel bottom strip and the
// 20-pixel band. Tab widths match (cx − 10) / 2 rounded down and floored at 0, so both 800 and 801
// give 395, and 6 gives 0.
TEST(PlaybackLayout, PlacesTheBrowsersForEachModeAndTab) {
    struct Row {
        int mode, tab, cx, cy;
        PaneRect tabs;
        int tabWidth;
        PaneRect current, ad, bottom;
    } rows[] = {
        // Notice in full mode: no band; the ad browser is a 5-pixel strip over the bottom.
        {kFullMode, kNoticeTab, 800, 500, {0, 0, 800, 20}, 395, {-5, 20, 805, 480}, {-5, 475, 805, 480}, {-5, 475, 805, 505}},
        {kFullMode, kPlayerTab, 800, 500, {0, 0, 800, 20}, 395, {-5, 20, 805, 460}, {-5, 455, 805, 480}, {-5, 475, 805, 505}},
        // Compact: the player spans the pane, both strips are 5 pixels at the very bottom.
        {kCompactMode, kPlayerTab, 750, 520, {0, 0, 750, 0}, 370, {-5, 0, 755, 520}, {-5, 515, 755, 520}, {-5, 515, 755, 525}},
        {kFullMode, kNoticeTab, 801, 300, {0, 0, 801, 20}, 395, {-5, 20, 806, 280}, {-5, 275, 806, 280}, {-5, 275, 806, 305}},
        {kFullMode, kNoticeTab, 6, 100, {0, 0, 6, 20}, 0, {-5, 20, 11, 80}, {-5, 75, 11, 80}, {-5, 75, 11, 105}},
    };
    for (const Row& row : rows) {
        const PlaybackLayout layout = ComputePlaybackLayout(StateAfter(row.mode, row.tab), row.cx, row.cy);
        SCOPED_TRACE(::testing::Message() << "mode " << row.mode << " tab " << row.tab << " " << row.cx << "x" << row.cy);
        EXPECT_EQ(layout.tabs, row.tabs);
        EXPECT_EQ(layout.tabWidth, row.tabWidth);
        EXPECT_EQ(layout.currentBrowser, row.current);
        EXPECT_EQ(layout.adBand, row.ad);
        EXPECT_EQ(layout.bottomStrip, row.bottom);
        // Every case expects the hidden browser at an all-zero rectangle.
        EXPECT_EQ(layout.hiddenBrowser, (PaneRect{0, 0, 0, 0}));
    }
}

// A point is on tab x / width only when 0 ≤ x < count × width and 0 ≤ y < height; otherwise the
// result is -1. With width 395, pixel 394 is tab 0, 395 is tab 1, and 790 is past both tabs. A
// zero height, as in compact mode, or a zero width matches nothing.
TEST(PlaybackLayout, HitTestFindsTheTabUnderThePoint) {
    struct Row {
        int x, y, width, height, count, tab;
    } rows[] = {
        {0, 0, 395, 20, 2, 0},     {394, 19, 395, 20, 2, 0}, {395, 5, 395, 20, 2, 1},
        {789, 5, 395, 20, 2, 1},   {790, 5, 395, 20, 2, -1},  // right of the last tab
        {10, 20, 395, 20, 2, -1},                             // below the strip
        {-1, 5, 395, 20, 2, -1},   {10, 5, 395, 0, 2, -1},    // compact: no strip to click
        {10, 5, 0, 20, 2, -1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(HitTestTab(row.x, row.y, row.width, row.height, row.count), row.tab)
            << row.x << "," << row.y << " width " << row.width << " height " << row.height;
    }
}

}  // namespace
