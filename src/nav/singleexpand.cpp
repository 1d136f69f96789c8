#include "nav/singleexpand.h"

#include <algorithm>

namespace {

// item, its parent, ..., its top-level node.
std::vector<TreeItemHandle> PathUp(TreeItemHandle item, const SingleExpand::ParentOf& parentOf) {
    std::vector<TreeItemHandle> path;
    for (TreeItemHandle at = item; at; at = parentOf(at)) {
        if (std::find(path.begin(), path.end(), at) != path.end()) {
            break;  // a parent link that loops would never end
        }
        path.push_back(at);
    }
    return path;
}

}  // namespace

SingleExpand::Step SingleExpand::Select(TreeItemHandle item, const ParentOf& parentOf) {
    Step step;
    step.expand = item;
    // Nothing selected any more: what is open stays open.
    if (item && m_previous && m_previous != item) {
        const std::vector<TreeItemHandle> kept = PathUp(item, parentOf);
        for (TreeItemHandle at : PathUp(m_previous, parentOf)) {
            if (std::find(kept.begin(), kept.end(), at) != kept.end()) {
                break;  // shared with the new selection's path: it and all above stay open
            }
            step.collapse.push_back(at);
        }
    }
    m_previous = item;
    return step;
}

void SingleExpand::Forget(TreeItemHandle deleted) {
    if (!deleted) {
        return;
    }
    if (deleted == m_previous) {
        m_previous = 0;
    }
    if (deleted == m_openedByPress) {
        m_openedByPress = 0;
    }
}

bool SingleExpand::KeepsOpenOnActivation(TreeItemHandle item) {
    const bool keep = item && item == m_openedByPress;
    m_openedByPress = 0;
    return keep;
}
