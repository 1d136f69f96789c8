/*
 * Keeps the playback pane's tab and window-mode state and turns it into rectangles for the tab
 * strip, the current browser, the advertisement band and the bottom strip. The tab and mode
 * setters only change heights, which ComputePlaybackLayout reads when it next runs. HitTestTab
 * maps a point in the tab strip to a tab index.
 */
#include "player/playbacklayout.h"

#include <algorithm>

void CPlaybackPaneState::SelectPlayerTab() {
    if (m_nLayoutMode == kFullMode) {
        // Outside full mode the band height is left as it is.
        m_nAdBandHeight = 20;
    }
    m_nCurrentTab = kPlayerTab;
}

void CPlaybackPaneState::SelectNoticeTab() {
    m_nAdBandHeight = 0;
    m_nCurrentTab = kNoticeTab;
}

void CPlaybackPaneState::SetWindowMode(int mode) {
    const bool compact = mode == kCompactMode;
    m_nLayoutMode = compact ? kCompactMode : kFullMode;
    m_nTabHeight = compact ? 0 : 20;
    m_nAdBandHeight = compact ? 0 : 20;
    m_nBottomHeight = compact ? 0 : 20;
}

PlaybackLayout ComputePlaybackLayout(const CPlaybackPaneState& state, int cx, int cy) {
    const int t = state.m_nTabHeight;
    const int a = state.m_nAdBandHeight;
    const int b = state.m_nBottomHeight;
    PlaybackLayout layout;
    layout.tabs = {0, 0, cx, t};
    // A pane narrower than 10 pixels would give negative widths; no tab is wider than 0 then.
    layout.tabWidth = std::max(0, cx / 2 - 5);
    // In full mode on the player tab (t = a = b = 20) with a 400x300 pane, the browser spans 20 to
    // 260; the band spans 255 to 280 and the strip 275 to 305, so each overlaps the one above by
    // 5.
    layout.currentBrowser = {-5, t, cx + 5, cy - b - a};
    layout.adBand = {-5, cy - b - a - 5, cx + 5, cy - b};
    layout.bottomStrip = {-5, cy - b - 5, cx + 5, cy + 5};
    layout.hiddenBrowser = {0, 0, 0, 0};
    return layout;
}

int HitTestTab(int x, int y, int tabWidth, int tabHeight, int count) {
    if (x < 0 || y < 0 || y >= tabHeight || tabWidth <= 0) {
        return -1;
    }
    // With tabWidth 60, x = 130 gives tab 2; a point past the last tab gives -1 through the count
    // test.
    const int tab = x / tabWidth;
    return tab < count ? tab : -1;
}
