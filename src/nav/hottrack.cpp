/*
 * Keeps the hot node and reports which nodes to redraw whenever it changes.
 */
#include "nav/hottrack.h"

HotTrack::Change HotTrack::MoveOver(TreeItemHandle under) {
    // Same node as before: an empty Change, so nothing is redrawn.
    if (under == m_hot) {
        return {};
    }
    const Change change{m_hot, under};
    m_hot = under;
    return change;
}

void HotTrack::Forget(TreeItemHandle deleted) {
    if (deleted && deleted == m_hot) {
        m_hot = 0;
    }
}
