/*
 * Tests the platform file helpers against a real temporary folder. Paths are handed over as
 * strings with backslash separators, sometimes holding GBK bytes, and results are checked through
 * the filesystem paths the helpers produce. Folder creation, listing, single-file deletion and
 * whole-file replacement are each exercised. Replacement is checked in both durability modes, for
 * the temporary files it writes beside its target, for its cleanup of leftovers from an ended
 * process, and against a reader running at the same time. TempDir supplies the same folder both as
 * a dir() string ending in a separator and as a path().
 */
#include "platform/files.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "support/tempdir.h"

namespace {

using murvex::test::ReadFileBytes;
using murvex::test::TempDir;
using murvex::test::WriteFileBytes;

// GBK bytes for a folder and file name; GbkToUtf8 gives the name the filesystem actually holds.
const std::string kYoukuGbk = "\xD3\xC5\xBF\xE1";  // 优酷

TEST(Files, CreateFoldersMakesEveryMissingLevelFromAGbkPath) {
    TempDir dir;
    // Backslashes separate levels and the trailing one ends the path; three nested levels are
    // missing and must all be made.
    ASSERT_TRUE(platform::CreateFolders(dir.dir() + "xml\\" + kYoukuGbk + "\\a\\"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "xml" / platform::GbkToUtf8(kYoukuGbk) / "a"));
    // A folder that already exists counts as success.
    EXPECT_TRUE(platform::CreateFolders(dir.dir() + "xml"));  // already there
    WriteFileBytes(dir.path() / "file", "x");
    // A regular file standing where a level should be makes the call fail.
    EXPECT_FALSE(platform::CreateFolders(dir.dir() + "file\\sub"));
}

TEST(Files, ListFolderNamesFilesAndFoldersInGbk) {
    TempDir dir;
    WriteFileBytes(dir.path() / platform::GbkToUtf8(kYoukuGbk + ".xml"), "x");
    std::filesystem::create_directory(dir.path() / "sub");
    // The link points at a real folder, so a listing that followed links would report it as a
    // folder.
    std::filesystem::create_directory_symlink(dir.path() / "sub", dir.path() / "link");
    std::vector<platform::FolderEntry> entries = platform::ListFolder(dir.dir());
    // The listing order is not relied on; sorting by name gives link, sub, then the GBK name,
    // whose first byte lies above ASCII.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "link");
    EXPECT_FALSE(entries[0].isFolder);  // a link is removed, never followed
    EXPECT_EQ(entries[1].name, "sub");
    EXPECT_TRUE(entries[1].isFolder);
    // Names come back in GBK, the encoding callers pass in.
    EXPECT_EQ(entries[2].name, kYoukuGbk + ".xml");
    // A missing folder yields an empty list, not a failure.
    EXPECT_TRUE(platform::ListFolder(dir.dir() + "missing").empty());
}

TEST(Files, DeleteFileRemovesOneFile) {
    TempDir dir;
    WriteFileBytes(dir.path() / "a.xml", "x");
    EXPECT_TRUE(platform::DeleteFile(dir.dir() + "a.xml"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "a.xml"));
    // Deleting a file that is already gone reports failure.
    EXPECT_FALSE(platform::DeleteFile(dir.dir() + "a.xml"));
}

TEST(Files, ReplaceFileSwapsTheWholeFileAndLeavesNoTemporaryFileDurableOrNot) {
    // Both durability modes must give the same visible result.
    for (platform::Durability durability : {platform::Durability::kDurable, platform::Durability::kAtomicOnly}) {
        SCOPED_TRACE(static_cast<int>(durability));
        TempDir dir;
        std::string file = dir.dir() + "search.xml";
        // The old contents are longer than the new, so writing in place without truncating would
        // leave a tail after "new".
        WriteFileBytes(file, "old contents that are longer");
        ASSERT_TRUE(platform::ReplaceFile(file, "new", durability));
        EXPECT_EQ(ReadFileBytes(file), "new");
        // A single entry left means no temporary file remains beside the target.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
        // A missing parent folder makes the replacement fail; no folder is created for it.
        EXPECT_FALSE(platform::ReplaceFile(dir.dir() + "missing\\x.xml", "new", durability));
    }
}

TEST(Files, AReplacementSweepsAwayWhatAKilledWriterOfTheSameFileLeft) {
    // A child that exits at once and is reaped gives a process id that no longer runs.
    const pid_t ended = fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) {
        _exit(0);
    }
    waitpid(ended, nullptr, 0);
    const std::string dead = std::to_string(ended);
    // The parent of this test process is running, so its id stands for a live writer.
    const std::string alive = std::to_string(getppid());
    TempDir dir;
    // Leftover names follow target.tmp-pid-counter; the four differ in target, in whether their
    // process lives, and in whether the pid part is a number.
    for (const std::string& name : {"search.xml.tmp-" + dead + "-3", "search.xml.tmp-" + alive + "-1",
                                    "other.xml.tmp-" + dead + "-1", std::string("search.xml.tmp-x-1")}) {
        WriteFileBytes(dir.path() / name, "half");
    }
    // Called with the default durability.
    ASSERT_TRUE(platform::ReplaceFile(dir.dir() + "search.xml", "new"));
    // Only the same target's leftover from the ended process is removed.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / ("search.xml.tmp-" + dead + "-3")));
    // Kept: the live writer's file, another target's file, and one whose pid part is not a number.
    for (const std::string& kept : {"search.xml.tmp-" + alive + "-1", "other.xml.tmp-" + dead + "-1",
                                    std::string("search.xml.tmp-x-1")}) {
        EXPECT_TRUE(std::filesystem::exists(dir.path() / kept)) << kept;
    }
}

// A result file is re-read every few seconds while a search rewrites it: whether or not a
// write is flushed to disk, a reader must get one whole version, never a cut or empty file.
TEST(Files, AReaderNeverSeesAPartOfAReplacedFile) {
    // The sizes differ fourfold, so a cut or half-written file matches neither version.
    const std::string longer(256 * 1024, 'a');
    const std::string shorter(64 * 1024, 'b');
    for (platform::Durability durability : {platform::Durability::kAtomicOnly, platform::Durability::kDurable}) {
        SCOPED_TRACE(static_cast<int>(durability));
        TempDir dir;
        const std::string file = dir.dir() + "page1.xml";
        ASSERT_TRUE(platform::ReplaceFile(file, longer, durability));
        std::atomic<bool> writing{true};
        std::thread writer([&] {
            for (int i = 0; i < 200; ++i) {
                platform::ReplaceFile(file, i % 2 ? longer : shorter, durability);
            }
            writing = false;
        });
        int reads = 0;
        int partial = 0;
        // Reads until the writer is done, and at least once even if it finishes before the first
        // read.
        while (writing || reads == 0) {
            const std::string seen = ReadFileBytes(file);
            // Any read that is not exactly one whole version counts, an empty read included.
            partial += seen != longer && seen != shorter;
            ++reads;
        }
        writer.join();
        EXPECT_EQ(partial, 0) << "of " << reads << " reads";
        // The last write has i = 199, odd, so the file ends as the longer version.
        EXPECT_EQ(ReadFileBytes(file), longer);  // the last write, whole
    }
}

TEST(Files, DiscardedReplacementKeepsTheOldFile) {
    TempDir dir;
    std::string file = dir.dir() + "channel.xml";
    WriteFileBytes(file, "old");
    {
        // The target changes only on commit; until then the writes go to a temporary file.
        platform::FileReplacement replacement(file);
        ASSERT_TRUE(replacement.IsOpen());
        // Writes the 14 bytes of the given string.
        ASSERT_TRUE(replacement.Write("half of the ne", 14));
    }  // never committed
    // Leaving scope without committing keeps the old contents and removes the temporary file.
    EXPECT_EQ(ReadFileBytes(file), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
