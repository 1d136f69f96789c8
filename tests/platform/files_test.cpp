#include "platform/files.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "support/tempdir.h"

namespace {

using murvex::test::ReadFileBytes;
using murvex::test::TempDir;
using murvex::test::WriteFileBytes;

const std::string kYoukuGbk = "\xD3\xC5\xBF\xE1";  // 优酷

TEST(Files, CreateFoldersMakesEveryMissingLevelFromAGbkPath) {
    TempDir dir;
    ASSERT_TRUE(platform::CreateFolders(dir.dir() + "xml\\" + kYoukuGbk + "\\a\\"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "xml" / platform::GbkToUtf8(kYoukuGbk) / "a"));
    EXPECT_TRUE(platform::CreateFolders(dir.dir() + "xml"));  // already there
    WriteFileBytes(dir.path() / "file", "x");
    EXPECT_FALSE(platform::CreateFolders(dir.dir() + "file\\sub"));
}

TEST(Files, ListFolderNamesFilesAndFoldersInGbk) {
    TempDir dir;
    WriteFileBytes(dir.path() / platform::GbkToUtf8(kYoukuGbk + ".xml"), "x");
    std::filesystem::create_directory(dir.path() / "sub");
    std::filesystem::create_directory_symlink(dir.path() / "sub", dir.path() / "link");
    std::vector<platform::FolderEntry> entries = platform::ListFolder(dir.dir());
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "link");
    EXPECT_FALSE(entries[0].isFolder);  // a link is removed, never followed
    EXPECT_EQ(entries[1].name, "sub");
    EXPECT_TRUE(entries[1].isFolder);
    EXPECT_EQ(entries[2].name, kYoukuGbk + ".xml");
    EXPECT_TRUE(platform::ListFolder(dir.dir() + "missing").empty());
}

TEST(Files, DeleteFileRemovesOneFile) {
    TempDir dir;
    WriteFileBytes(dir.path() / "a.xml", "x");
    EXPECT_TRUE(platform::DeleteFile(dir.dir() + "a.xml"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "a.xml"));
    EXPECT_FALSE(platform::DeleteFile(dir.dir() + "a.xml"));
}

TEST(Files, ReplaceFileSwapsTheWholeFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    std::string file = dir.dir() + "search.xml";
    WriteFileBytes(file, "old contents that are longer");
    ASSERT_TRUE(platform::ReplaceFile(file, "new"));
    EXPECT_EQ(ReadFileBytes(file), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    EXPECT_FALSE(platform::ReplaceFile(dir.dir() + "missing\\x.xml", "new"));
}

TEST(Files, DiscardedReplacementKeepsTheOldFile) {
    TempDir dir;
    std::string file = dir.dir() + "channel.xml";
    WriteFileBytes(file, "old");
    {
        platform::FileReplacement replacement(file);
        ASSERT_TRUE(replacement.IsOpen());
        ASSERT_TRUE(replacement.Write("half of the ne", 14));
    }  // never committed
    EXPECT_EQ(ReadFileBytes(file), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
