// The decisions behind the navigation trees' single-expand and hot-tracking styles.
#include "nav/hottrack.h"
#include "nav/singleexpand.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

//   1 channel        7 channel
//     2 album          8 album
//       3 video
//       4 video
//     5 album
//       6 video
const std::map<TreeItemHandle, TreeItemHandle> kParents = {{2, 1}, {3, 2}, {4, 2}, {5, 1}, {6, 5}, {8, 7}};

TreeItemHandle ParentOf(TreeItemHandle item) {
    auto it = kParents.find(item);
    return it == kParents.end() ? 0 : it->second;
}

struct SelectionMove {
    TreeItemHandle from;
    TreeItemHandle to;
    std::vector<TreeItemHandle> collapsed;
};

TEST(SingleExpand, OpensTheNewNodeAndClosesTheOldBranchBelowWhereThePathsMeet) {
    const SelectionMove moves[] = {
        {0, 2, {}},             // first selection: nothing to close
        {3, 6, {3, 2}},         // to a video of the sibling album: the channel stays open
        {3, 8, {3, 2, 1}},      // to another channel: the whole old branch closes
        {2, 3, {}},             // down into the open album
        {3, 1, {3, 2}},         // up to the channel: what lay below it closes
        {3, 3, {}},             // the same node again
        {3, 0, {}},             // nothing selected: what is open stays open
    };
    for (const SelectionMove& move : moves) {
        SCOPED_TRACE(testing::Message() << move.from << " -> " << move.to);
        SingleExpand single;
        single.Select(move.from, ParentOf);
        const SingleExpand::Step step = single.Select(move.to, ParentOf);
        EXPECT_EQ(step.expand, move.to);
        EXPECT_EQ(step.collapse, move.collapsed);
        EXPECT_EQ(single.Previous(), move.to);
    }
}

TEST(SingleExpand, ADeletedPreviousSelectionClosesNothing) {
    SingleExpand single;
    single.Select(3, ParentOf);
    single.Forget(4);  // another node: still remembered
    EXPECT_EQ(single.Previous(), 3u);
    single.Forget(3);
    EXPECT_TRUE(single.Select(8, ParentOf).collapse.empty());
}

TEST(SingleExpand, ALoopingParentChainEnds) {
    const SingleExpand::ParentOf loop = [](TreeItemHandle item) -> TreeItemHandle {
        return item == 1 ? 2 : item == 2 ? 1 : 0;
    };
    SingleExpand single;
    single.Select(1, loop);
    EXPECT_EQ(single.Select(9, loop).collapse, (std::vector<TreeItemHandle>{1, 2}));
}

// Which activations keep a node open instead of toggling it shut.
TEST(SingleExpand, OnlyTheActivationOfThePressThatOpenedANodeKeepsItOpen) {
    SingleExpand single;
    single.PressBegins();
    single.Opened(2);
    EXPECT_FALSE(single.KeepsOpenOnActivation(5));  // another node toggles as usual
    single.Opened(2);
    EXPECT_TRUE(single.KeepsOpenOnActivation(2));   // the double click's second press
    EXPECT_FALSE(single.KeepsOpenOnActivation(2));  // asked once: a later one toggles

    single.Opened(2);
    single.PressBegins();  // a new press on the already open node
    EXPECT_FALSE(single.KeepsOpenOnActivation(2));

    single.Opened(2);
    single.Forget(2);
    EXPECT_FALSE(single.KeepsOpenOnActivation(2));
}

struct MouseStep {
    TreeItemHandle under;  // 0 with leave: the mouse left the control
    bool leave;
    HotTrack::Change change;
    TreeItemHandle hot;
};

TEST(HotTrack, TheNodeUnderTheMouseIsHotUntilTheMouseMovesOffOrLeaves) {
    const MouseStep steps[] = {
        {0, false, {0, 0}, 0},  // over empty space: nothing to draw
        {3, false, {0, 3}, 3},  // onto a node
        {3, false, {0, 0}, 3},  // along the same row: nothing is drawn again
        {4, false, {3, 4}, 4},  // onto the next node
        {0, false, {4, 0}, 0},  // off the nodes
        {6, false, {0, 6}, 6},
        {0, true, {6, 0}, 0},   // out of the control
        {0, true, {0, 0}, 0},
    };
    HotTrack hot;
    int at = 0;
    for (const MouseStep& step : steps) {
        SCOPED_TRACE(at++);
        EXPECT_EQ(step.leave ? hot.Leave() : hot.MoveOver(step.under), step.change);
        EXPECT_EQ(hot.Hot(), step.hot);
    }
}

TEST(HotTrack, ADeletedHotNodeIsNeverDrawnAgain) {
    HotTrack hot;
    hot.MoveOver(3);
    hot.Forget(4);
    EXPECT_EQ(hot.Hot(), 3u);
    hot.Forget(3);
    EXPECT_EQ(hot.MoveOver(4), (HotTrack::Change{0, 4}));
}

}  // namespace
