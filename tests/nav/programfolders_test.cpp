/*
 * Tests the path helpers and cache cleanup in programfolders. File paths are built by plain
 * concatenation from a folder string ending in a slash, or from a ProgramFolders that uses its
 * settings and cache folders when not portable. IsSafeChannelId decides which channel ids may
 * become file names. EmptyCacheFolder deletes files under a named subfolder at every depth, keeps
 * the directories, and leaves what symbolic links point to untouched.
 */
#include "nav/programfolders.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using murvex::test::ReadFileBytes;
using murvex::test::TempDir;
using murvex::test::WriteFileBytes;

namespace {

TEST(ProgramFolders, FixedFilesLieInTheProgramDirectory) {
    EXPECT_EQ(UserIniPath("/p/"), "/p/user.ini");
    // The xml subfolder is joined with a backslash even after a forward-slash prefix, and the
    // expected strings keep that exact mix.
    EXPECT_EQ(SearchHistoryPath("/p/"), "/p/xml\\search.xml");
    EXPECT_EQ(ChannelListPath("/p/"), "/p/xml\\channel.xml");
    EXPECT_EQ(ChannelFilePath("/p/", "12"), "/p/xml\\12.xml");
    // An empty id still yields a path; refusing it is left to IsSafeChannelId.
    EXPECT_EQ(ChannelFilePath("/p/", ""), "/p/xml\\.xml");
}

TEST(ProgramFolders, OutsideAPortableFolderSettingsAndCachesLieInTheUsersFolders) {
    platform::ProgramFolders folders("/usr/lib/murvex/");
    // With portable false, user.ini goes to the settings folder and the xml files to the cache
    // folder; the data folder is set but appears in none of these paths.
    folders.portable = false;
    folders.data = "/usr/share/murvex/";
    folders.settings = "/home/u/.config/murvex/";
    folders.cache = "/home/u/.cache/murvex/";
    EXPECT_EQ(UserIniPath(folders), "/home/u/.config/murvex/user.ini");
    EXPECT_EQ(SearchHistoryPath(folders), "/home/u/.cache/murvex/xml\\search.xml");
    EXPECT_EQ(ChannelListPath(folders), "/home/u/.cache/murvex/xml\\channel.xml");
    EXPECT_EQ(ChannelFilePath(folders, "12"), "/home/u/.cache/murvex/xml\\12.xml");
}

TEST(ProgramFolders, OnlyPlainChannelIdsAreSafe) {
    // Only ids like 12 and news-2_b pass; empty ids, dot segments, either slash, spaces, percent
    // escapes, high bytes and query characters fail.
    struct Row {
        const char* cid;
        bool safe;
    } rows[] = {
        {"12", true},    {"news-2_b", true},  {"", false},      {"../../x", false},
        {"a/b", false},  {"a\\b", false},     {"..", false},    {"a b", false},
        {"a%2F", false}, {"\xD0\xC2", false}, {"a&b=c", false},
    };
    for (const Row& row : rows) EXPECT_EQ(IsSafeChannelId(row.cid), row.safe) << row.cid;
}

// The program folder holds the cache, and the outside folder is where links from the cache lead,
// so the tests can show it survives.
class EmptyCacheFolderTest : public ::testing::Test {
protected:
    TempDir program{"murvex-program"};
    TempDir outside{"murvex-outside"};
};

TEST_F(EmptyCacheFolderTest, DeletesFilesAtEveryLevelAndKeepsTheFolders) {
    WriteFileBytes(program.path() / "cache/a.txt", "a");
    WriteFileBytes(program.path() / "cache/sub/deeper/b.txt", "b");
    WriteFileBytes(program.path() / "xml/keep.xml", "x");

    // True means the cleanup finished: files go at every depth, the sub and deeper directories
    // stay, and the sibling xml folder is untouched.
    EXPECT_TRUE(EmptyCacheFolder(program.dir(), "cache"));
    EXPECT_FALSE(fs::exists(program.path() / "cache/a.txt"));
    EXPECT_FALSE(fs::exists(program.path() / "cache/sub/deeper/b.txt"));
    EXPECT_TRUE(fs::is_directory(program.path() / "cache/sub/deeper"));
    EXPECT_EQ(ReadFileBytes(program.path() / "xml/keep.xml"), "x");
}

TEST_F(EmptyCacheFolderTest, NeverFollowsALinkOutOfTheFolder) {
    WriteFileBytes(outside.path() / "precious/file.txt", "keep me");
    WriteFileBytes(outside.path() / "single.txt", "keep me too");
    fs::create_directories(program.path() / "cache");
    // One link to a directory and one to a file, both inside cache and both leading out of it.
    fs::create_directory_symlink(outside.path() / "precious", program.path() / "cache/linkdir");
    fs::create_symlink(outside.path() / "single.txt", program.path() / "cache/linkfile");

    EXPECT_TRUE(EmptyCacheFolder(program.dir(), "cache"));
    EXPECT_EQ(ReadFileBytes(outside.path() / "precious/file.txt"), "keep me");
    EXPECT_EQ(ReadFileBytes(outside.path() / "single.txt"), "keep me too");
    // The file link itself is gone, which symlink_status shows because it does not follow the
    // link.
    EXPECT_FALSE(fs::exists(fs::symlink_status(program.path() / "cache/linkfile")));
}

TEST_F(EmptyCacheFolderTest, AFolderThatIsALinkIsLeftAlone) {
    WriteFileBytes(outside.path() / "file.txt", "keep me");
    // Here cache itself is a link; the call returns false and deletes nothing behind it.
    fs::create_directory_symlink(outside.path(), program.path() / "cache");

    EXPECT_FALSE(EmptyCacheFolder(program.dir(), "cache"));
    EXPECT_EQ(ReadFileBytes(outside.path() / "file.txt"), "keep me");
}

TEST_F(EmptyCacheFolderTest, AMissingFolderIsNoError) {
    // A missing cache folder counts as success and is not created.
    EXPECT_TRUE(EmptyCacheFolder(program.dir(), "cache"));
    EXPECT_FALSE(fs::exists(program.path() / "cache"));
}

}  // namespace
