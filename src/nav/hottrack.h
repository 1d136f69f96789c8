#pragma once

#include "nav/navtreemodel.h"

// Hot tracking of a tree: the node under the mouse is drawn highlighted, and drawn plainly
// again once the mouse moves off it or leaves the control.
class HotTrack {
public:
    // What to draw again: cold plainly, hot highlighted (0: none).
    struct Change {
        TreeItemHandle cold = 0;
        TreeItemHandle hot = 0;
        bool operator==(const Change&) const = default;
    };

    // The mouse moved; under is the node on its row, or 0.
    Change MoveOver(TreeItemHandle under);
    // The mouse left the control.
    Change Leave() { return MoveOver(0); }
    // A deleted node is no longer hot (and must not be drawn again).
    void Forget(TreeItemHandle deleted);
    TreeItemHandle Hot() const { return m_hot; }

private:
    TreeItemHandle m_hot = 0;
};
