#pragma once

#include "nav/navtreemodel.h"

#include <functional>
#include <vector>

// The single-expand behaviour of a tree: the node that becomes selected opens, and the
// branch of the node selected before closes, from that node up to (not including) the
// first node it shares with the new selection's path. So the new node stays visible and
// only one branch is open along the way the user went.
class SingleExpand {
public:
    // The parent of a node, 0 for a top-level node.
    using ParentOf = std::function<TreeItemHandle(TreeItemHandle)>;

    struct Step {
        TreeItemHandle expand = 0;
        std::vector<TreeItemHandle> collapse;  // deepest first
    };

    // The selection moved to item (0: nothing is selected any more, and nothing closes).
    // Returns what to open and what to close; item becomes the previous selection.
    Step Select(TreeItemHandle item, const ParentOf& parentOf);
    // A deleted node is no longer the previous selection.
    void Forget(TreeItemHandle deleted);
    TreeItemHandle Previous() const { return m_previous; }

    // A double click selects (and so opens) a node with its first press, and then asks the
    // tree to toggle it with the second: the node would close again at once. These three
    // calls let the control keep such a node open: a new press begins (not the second press
    // of a double click), the selection opened a closed node, and the node is activated.
    void PressBegins() { m_openedByPress = 0; }
    void Opened(TreeItemHandle item) { m_openedByPress = item; }
    // True when item was opened by the selection of this press (or of the keyboard move just
    // before): it stays open instead of toggling. Asked once per activation.
    bool KeepsOpenOnActivation(TreeItemHandle item);

private:
    TreeItemHandle m_previous = 0;
    TreeItemHandle m_openedByPress = 0;
};
