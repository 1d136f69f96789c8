#pragma once

// The playback pane's tab state and layout rules, kept apart from the windows so they can
// be checked without a display.

// A rectangle as left, top, right, bottom in the pane's coordinates.
struct PaneRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const PaneRect&) const = default;
};

enum { kNoticeTab = 0, kPlayerTab = 1 };
enum { kFullMode = 1, kCompactMode = 3 };

// What the main frame writes directly when it changes the window mode (then it shows the
// player page), and which tab fills the main area.
struct CPlaybackPaneState {
    int m_nLayoutMode = kFullMode;
    int m_nTabHeight = 20;
    int m_nAdBandHeight = 0;
    int m_nBottomHeight = 20;
    int m_nCurrentTab = kNoticeTab;

    // The state changes of ShowPlayerPage and ShowNoticePage: only full mode has an
    // advertisement band, and only under the player.
    void SelectPlayerTab();
    void SelectNoticeTab();
    // Compact mode folds the tab strip and both bands to 0; any other mode is full (20 each).
    void SetWindowMode(int mode);
};

struct PlaybackLayout {
    PaneRect tabs;
    int tabWidth = 0;
    PaneRect currentBrowser;  // the notice or player browser, whichever tab is current
    PaneRect adBand;
    PaneRect bottomStrip;
    PaneRect hiddenBrowser;  // the other one: an empty rectangle keeps its page running
};

// The browsers reach 5 pixels past the pane's sides, the bottom strip 5 past its bottom.
PlaybackLayout ComputePlaybackLayout(const CPlaybackPaneState& state, int cx, int cy);

// The tab of a strip of count tabs, each tabWidth wide, at (x, y); -1 when none is there.
int HitTestTab(int x, int y, int tabWidth, int tabHeight, int count);
