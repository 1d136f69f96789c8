/*
 * Tests BuildChannelTree and ReadChannelIds against the fixture channel files, copied into a fresh
 * temporary program folder for each test. Each test builds into a FakeTree and checks its outline
 * text, its record count, or how a missing or unparsable file shrinks the tree.
 */
#include "nav/catalogue.h"

#include "navfakes.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using murvex::test::TempDir;
using murvex::test::WriteFileBytes;

namespace {

// Copied rather than used in place, so a test that removes or overwrites a file leaves the
// fixtures untouched for the next test.
const fs::path kFixtures = fs::path(MURVEX_FIXTURE_DIR) / "nav/catalogue";
const std::string kNews = "\xD0\xC2\xCE\xC5";  // 新闻

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(programPath / "xml");
        for (const char* name : {"channel.xml", "1.xml", "2.xml"})
            fs::copy_file(kFixtures / name, programPath / "xml" / name);
        // What the hostile channel id "../../evil" would read if it were followed.
        WriteFileBytes(root.path() / "evil.xml", "<c><album name=\"stolen\"/></c>");
    }
    std::string ProgramDir() const { return programPath.string() + "/"; }

    // The program folder sits one level below root, so an id of "../../evil" followed from
    // program/xml/ lands on root/evil.xml, the decoy written in SetUp.
    TempDir root{"murvex-catalogue"};
    const fs::path programPath = root.path() / "program";
};

// The counts in parentheses are album and video totals, and "100%" and "B %s" come out unchanged,
// so label text is not run through a format.
TEST_F(CatalogueTest, LabelsCountAlbumsAndVideosAndKeepPercentSigns) {
    navtest::FakeTree tree;
    BuildChannelTree(ProgramDir(), tree);
    EXPECT_EQ(tree.Outline(), kNews +
                                  " 100%(3)\n"
                                  "  A(2)\n    A1\n    A2\n"
                                  "  B %s(0)\n"
                                  "  C(1)\n    C1\n"
                                  "Empty(0)\n");
}

// Six records means only albums and videos get one; the GetRecord call on item handle 1 expects a
// channel node, which has none.
TEST_F(CatalogueTest, AlbumsAndVideosHaveRecordsChannelsNone) {
    navtest::FakeTree tree;
    BuildChannelTree(ProgramDir(), tree);
    EXPECT_EQ(tree.Records().Size(), 6u);  // 3 albums, 3 videos

    TreeItemRecord channel;
    channel.item = 1;
    EXPECT_FALSE(tree.Records().GetRecord(channel));

    // An album without videos is a playable leaf.
    TreeItemRecord album;
    // Looked up by the bare name "B %s", without the "(0)" count shown in its label.
    album.item = tree.Records().FindItemByName("B %s");
    ASSERT_TRUE(tree.Records().GetRecord(album));
    EXPECT_EQ(album.url, "http://a/B");
    EXPECT_EQ(album.pic, "http://a/B.jpg");
    EXPECT_TRUE(album.aid.empty() && album.vid.empty() && album.type.empty());

    TreeItemRecord video;
    video.item = tree.Records().FindItemByName("C1");
    ASSERT_TRUE(tree.Records().GetRecord(video));
    EXPECT_EQ(video.url, "http://a/C1");
}

// Clears() of 2 and a record count still at 6 (not 12) show that each build empties the tree
// before filling it.
TEST_F(CatalogueTest, BuildingAgainReplacesTheTree) {
    navtest::FakeTree tree;
    BuildChannelTree(ProgramDir(), tree);
    std::string first = tree.Outline();
    BuildChannelTree(ProgramDir(), tree);
    EXPECT_EQ(tree.Outline(), first);
    EXPECT_EQ(tree.Records().Size(), 6u);
    EXPECT_EQ(tree.Clears(), 2);
}

TEST_F(CatalogueTest, MissingOrBrokenFilesGiveEmptyParts) {
    fs::remove(programPath / "xml/1.xml");
    navtest::FakeTree tree;
    BuildChannelTree(ProgramDir(), tree);
    EXPECT_EQ(tree.ChildTexts(0), (std::vector<std::string>{kNews + " 100%(0)", "Empty(0)"}));

    // A channel list that does not parse gives no nodes at all, even though the tree held nodes
    // from the build above.
    WriteFileBytes(programPath / "xml/channel.xml", "<html>not a list");
    BuildChannelTree(ProgramDir(), tree);
    EXPECT_EQ(tree.NodeCount(), 0u);
}

TEST(CatalogueIds, UnsafeIdsAreLeftOut) {
    // The fixture list holds more channel entries than these two; only "1" and "2" come back.
    EXPECT_EQ(ReadChannelIds((kFixtures / "channel.xml").string()), (std::vector<std::string>{"1", "2"}));
}

}  // namespace
