/*
 * Checks NavTreeModel, a list of TreeItemRecords looked up by tree item handle or by name.
 * AddRecord adds a record and skips a null pointer. GetRecord fills a caller's record from the
 * earliest added match on item. FindItemByName returns the earliest item whose name matches byte
 * for byte, or 0. Clear empties the list.
 */
#include "nav/navtreemodel.h"

#include <gtest/gtest.h>

namespace {

// The aid, vid, pic and type are fixed so a test can tell whether GetRecord filled every field,
// not only name and url.
TreeItemRecord Record(TreeItemHandle item, const std::string& name, const std::string& url) {
    TreeItemRecord record;
    record.item = item;
    record.aid = "3";
    record.vid = "7";
    record.url = url;
    record.pic = "p.jpg";
    record.name = name;
    record.type = "video";
    return record;
}

TEST(NavTreeModel, GetRecordCopiesTheOldestRecordOfTheItem) {
    NavTreeModel model;
    TreeItemRecord first = Record(5, "a", "u1");
    TreeItemRecord second = Record(5, "b", "u2");
    model.AddRecord(&first);
    model.AddRecord(&second);
    // A null pointer adds nothing, as the size of 2 below shows.
    model.AddRecord(nullptr);
    EXPECT_EQ(model.Size(), 2u);

    TreeItemRecord found;
    // Only item is set: GetRecord uses it as the key and fills the rest from the first record
    // added for it, here the one named a.
    found.item = 5;
    ASSERT_TRUE(model.GetRecord(found));
    EXPECT_EQ(found.url, "u1");
    EXPECT_EQ(found.name, "a");
    EXPECT_EQ(found.aid, "3");
    EXPECT_EQ(found.vid, "7");
    EXPECT_EQ(found.pic, "p.jpg");
    EXPECT_EQ(found.type, "video");
}

TEST(NavTreeModel, AMissingRecordLeavesTheCallersRecordAlone) {
    NavTreeModel model;
    TreeItemRecord mine = Record(9, "mine", "mine-url");
    EXPECT_FALSE(model.GetRecord(mine));  // empty list

    TreeItemRecord other = Record(4, "other", "other-url");
    model.AddRecord(&other);
    // A list holding only another item still fails, and every field of the caller's record keeps
    // the value Record gave it.
    EXPECT_FALSE(model.GetRecord(mine));
    EXPECT_EQ(mine.item, 9u);
    EXPECT_EQ(mine.name, "mine");
    EXPECT_EQ(mine.url, "mine-url");
}

TEST(NavTreeModel, FindByNameTakesTheOlderOfTwoEqualNamesByteForByte) {
    NavTreeModel model;
    TreeItemRecord a = Record(1, "Same", "u");
    TreeItemRecord b = Record(2, "Same", "u");
    TreeItemRecord c = Record(3, "same", "u");
    model.AddRecord(&a);
    model.AddRecord(&b);
    model.AddRecord(&c);
    // Items 1 and 2 share the name Same and the earlier one wins; matching is case sensitive, so
    // SAME finds nothing and yields 0.
    EXPECT_EQ(model.FindItemByName("Same"), 1u);
    EXPECT_EQ(model.FindItemByName("same"), 3u);
    EXPECT_EQ(model.FindItemByName("SAME"), 0u);
}

TEST(NavTreeModel, EveryLookupFailsAfterClearUntilNewRecordsCome) {
    NavTreeModel model;
    TreeItemRecord a = Record(1, "a", "u");
    model.AddRecord(&a);
    model.Clear();
    TreeItemRecord probe;
    probe.item = 1;
    EXPECT_FALSE(model.GetRecord(probe));
    EXPECT_EQ(model.FindItemByName("a"), 0u);

    TreeItemRecord b = Record(1, "b", "v");
    model.AddRecord(&b);
    // Handle 1, added again after Clear, now yields the new record named b.
    ASSERT_TRUE(model.GetRecord(probe));
    EXPECT_EQ(probe.name, "b");
}

}  // namespace
