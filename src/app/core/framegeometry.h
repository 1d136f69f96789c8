#pragma once

#include <optional>

namespace app {

// Window modes of the main frame.
inline constexpr int kFullMode = 1;
inline constexpr int kCompactMode = 3;

struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const FrameRect&) const = default;
};

// Full mode: 750 x 520, centred on the screen's work area (truncating division).
FrameRect FullModeRect(int screenWidth, int screenHeight);

// Compact mode: 300 x 300, 400 pixels in from the work area's right and bottom edges.
FrameRect CompactModeRect(int screenWidth, int screenHeight);

// Column widths the splitter gets for a new client width; a missing value stays as it is.
struct ColumnWidths {
    std::optional<int> left, right;
    bool operator==(const ColumnWidths&) const = default;
};

// The navigation pane's width in full mode: 250, or what its controls need when that is more.
inline constexpr int kNavigationWidth = 250;
int NavigationWidth(int neededWidth);

// Full mode keeps the navigation pane navigationWidth wide when the width exceeds 300 and
// changes nothing otherwise (nor before both panes exist); compact mode gives the player
// everything.
ColumnWidths SplitterColumnsForWidth(int mode, int clientWidth, bool panesCreated,
                                     int navigationWidth = kNavigationWidth);

}  // namespace app
