/*
 * Computes the main frame's rectangle for each mode and the splitter column widths after a resize.
 */
#include "app/core/framegeometry.h"

#include <algorithm>

namespace app {

FrameRect FullModeRect(int screenWidth, int screenHeight) {
    // On a 1920 x 1080 work area the frame sits at (585, 280).
    return {(screenWidth - 750) / 2, (screenHeight - 520) / 2, 750, 520};
}

FrameRect CompactModeRect(int screenWidth, int screenHeight) {
    return {screenWidth - 400, screenHeight - 400, 300, 300};
}

int NavigationWidth(int neededWidth) { return std::max(kNavigationWidth, neededWidth); }

ColumnWidths SplitterColumnsForWidth(int mode, int clientWidth, bool panesCreated, int navigationWidth) {
    if (mode == kCompactMode) {
        return {std::max(clientWidth, 0), 0};
    }
    if (mode == kFullMode && panesCreated && clientWidth > 300) {
        // For example, a width of 1000 with a 250 navigation pane gives left 750, and the right
        // column is left as it is.
        return {std::max(clientWidth - navigationWidth, 0), std::nullopt};
    }
    return {};
}

}  // namespace app
