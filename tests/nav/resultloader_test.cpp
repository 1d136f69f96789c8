#include "nav/resultloader.h"

#include "navfakes.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

using murvex::test::TempDir;
using murvex::test::WriteFileBytes;

namespace {

const std::string kFixtures = std::string(MURVEX_FIXTURE_DIR) + "/nav/results/";

// Loads the fixture file into tree the given number of times.
void LoadFixture(const std::string& name, navtest::FakeTree& tree, ResultLoader& loader, int readings) {
    for (int i = 0; i < readings; ++i) {
        auto albums = ReadResultFile(kFixtures + name);
        ASSERT_TRUE(albums.has_value()) << name;
        loader.Load(*albums, tree);
    }
}

// Issue cases: results the sites returned must all show, whatever their numbers.
TEST(ResultLoader, ShowsEveryAlbumAndVideoOfTheFileInOrderWithoutDuplicates) {
    struct Row {
        const char* file;
        const char* outline;
        int videos;
    } rows[] = {
        {"all_videos.xml", "+kw\n  y1\n  y2\n+kw\n  r1\n  r2\n+kw\n  t1\n+kw\n  f1\n  f2\n", 7},
        {"all_albums_page2.xml",
         "+Y11\n  Y11-1\n  Y11-2\n+Y12\n  Y12-1\n+R4\n  R4-1\n  R4-2\n+R5\n  R5-1\n"
         "+T7\n  T7-1\n  T7-2\n+F7\n  F7-1\n  F7-2\n",
         10},
        {"same_aid.xml", "+T3\n  T3-1\n  T3-2\n  T3-3\n+F3\n  F3-1\n  F3-2\n", 5},
    };
    for (const Row& row : rows) {
        navtest::FakeTree tree;
        ResultLoader loader;
        LoadFixture(row.file, tree, loader, 5);
        EXPECT_EQ(tree.Outline(), row.outline) << row.file;
        EXPECT_EQ(loader.FoundVideos(), row.videos) << row.file;
        EXPECT_EQ(tree.Records().Size(), static_cast<std::size_t>(row.videos)) << row.file;
    }
}

TEST(ResultLoader, VideoRecordsCarryTheirAlbumsAidAndTheFilesTexts) {
    navtest::FakeTree tree;
    ResultLoader loader;
    LoadFixture("all_videos.xml", tree, loader, 1);

    TreeItemRecord record;
    record.item = tree.Records().FindItemByName("t1");
    ASSERT_TRUE(tree.Records().GetRecord(record));
    EXPECT_EQ(record.aid, "1");
    EXPECT_EQ(record.vid, "5");
    EXPECT_EQ(record.url, "http://www.tudou.com/v5.html");
    EXPECT_EQ(record.pic, "http://www.tudou.com/p5.jpg");
    EXPECT_EQ(record.type, "video");
}

// A result file as the adapters write it, for the growing-file cases.
std::string ResultFileText(const ResultList& albums) {
    std::string text = "<?xml version=\"1.0\" encoding=\"gb2312\"?><root>\r\n";
    for (const ResultAlbum& album : albums) {
        text += "<album aid=\"" + album.aid + "\" url=\"" + album.url + "\" name=\"" + album.name + "\">\r\n";
        for (const ResultVideo& video : album.videos)
            text += "<video vid=\"" + video.vid + "\" url=\"" + video.url + "\" name=\"" + video.name +
                    "\"/>\r\n";
        text += "</album>\r\n";
    }
    return text + "</root>\r\n";
}

ResultAlbum Album(const std::string& aid, const std::string& name, int videos) {
    ResultAlbum album{aid, name, "http://s/" + name, "", {}};
    for (int i = 1; i <= videos; ++i)
        album.videos.push_back({std::to_string(i), name + std::to_string(i), "",
                                "http://s/" + name + "/" + std::to_string(i), ""});
    return album;
}

TEST(ResultLoader, AFileThatGrowsAddsOnlyWhatIsNewUnderItsOwnAlbum) {
    TempDir dir;
    const std::string path = dir.dir() + "r1.xml";
    navtest::FakeTree tree;
    ResultLoader loader;
    auto read = [&](const ResultList& content) {
        WriteFileBytes(dir.path() / "r1.xml", ResultFileText(content));
        auto albums = ReadResultFile(path);
        ASSERT_TRUE(albums.has_value());
        loader.Load(*albums, tree);
    };

    read({Album("2", "A", 1)});
    EXPECT_EQ(tree.Outline(), "+A\n  A1\n");
    // A reading's changes are made while the tree holds its drawing, released at the end.
    EXPECT_EQ(tree.HeldRuns(), 1);
    EXPECT_EQ(tree.ChangesNotHeld(), 0);
    EXPECT_EQ(tree.OpenHolds(), 0);

    // B comes while A is still being listed; A's later videos stay with A.
    read({Album("2", "A", 1), Album("1", "B", 1)});
    read({Album("2", "A", 3), Album("1", "B", 1)});
    EXPECT_EQ(tree.Outline(), "+A\n  A1\n  A2\n  A3\n+B\n  B1\n");

    // A reading that meets fewer items (the file rewritten by a new run) removes and adds
    // nothing; the run's later growth adds only what is new.
    read({Album("2", "A", 1)});
    EXPECT_EQ(tree.Outline(), "+A\n  A1\n  A2\n  A3\n+B\n  B1\n");
    EXPECT_EQ(tree.HeldRuns(), 3);  // a reading without news leaves the tree alone
    read({Album("2", "A", 3), Album("1", "B", 2)});
    EXPECT_EQ(tree.Outline(), "+A\n  A1\n  A2\n  A3\n+B\n  B1\n  B2\n");
    EXPECT_EQ(loader.FoundVideos(), 5);
    EXPECT_EQ(tree.Clears(), 0);

    loader.Reset();
    tree.DeleteAllItemsAndRecords();
    read({Album("2", "A", 1)});
    EXPECT_EQ(tree.Outline(), "+A\n  A1\n");
    EXPECT_EQ(loader.FoundVideos(), 1);
}

TEST(ResultFile, AMissingOrHalfWrittenFileIsNoReading) {
    TempDir dir;
    EXPECT_FALSE(ReadResultFile(dir.dir() + "missing1.xml").has_value());

    std::string whole = ResultFileText({Album("1", "A", 2)});
    WriteFileBytes(dir.path() / "half1.xml", whole.substr(0, whole.size() / 2));
    EXPECT_FALSE(ReadResultFile(dir.dir() + "half1.xml").has_value());

    WriteFileBytes(dir.path() / "empty1.xml", ResultFileText({}));
    auto empty = ReadResultFile(dir.dir() + "empty1.xml");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

}  // namespace
