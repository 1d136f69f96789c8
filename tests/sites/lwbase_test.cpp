/*
 * Checks the byte-level helpers of lwbase: URL encoding, tag stripping, in-place code page
 * conversion, writing and replacing text files named by backslash paths with GBK names, emptying
 * folders, and the program path and player address built from the running executable. Paths handed
 * to the helpers use '\\' separators, while the checks read the files through native
 * std::filesystem paths whose folder names are the UTF-8 forms. The executable's path comes from
 * /proc/self/exe, and one test runs a copied probe program to get the same values from a long
 * path.
 */
#include "sites/lwbase.h"

#include "platform/codepage.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace {

using murvex::test::ReadFileBytes;
using murvex::test::TempDir;
using murvex::test::WriteFileBytes;

const std::string kVideoGbk = "\xCA\xD3\xC6\xB5";           // 视频
const std::string kVideoUtf8 = "\xE8\xA7\x86\xE9\xA2\x91";  // 视频

// Resolves the /proc/self/exe link to the absolute path of the running test binary.
std::string ThisExecutable() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

// Only ASCII letters and digits pass through unchanged; space and the other whitespace bytes
// become '+', and every other byte, '_', '.' and '~' included, becomes %XX in upper-case hex, so
// "a b-c" gives "a+b%2Dc".
TEST(LwBase, UrlEncodeWorksOnBytes) {
    struct Case {
        std::string text, encoded;
    } cases[] = {
        {"a b-c", "a+b%2Dc"},
        {"", ""},
        {kVideoGbk, "%CA%D3%C6%B5"},
        {kVideoUtf8, "%E8%A7%86%E9%A2%91"},
        {"AZaz09", "AZaz09"},
        {"_.~", "%5F%2E%7E"},
        {"\t\n\v\f\r", "+++++"},
        {std::string("\0\x7F\xFF", 3), "%00%7F%FF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlEncode(c.text), c.encoded) << c.text;
    }
}

TEST(LwBase, StripTagsRemovesEveryTag) {
    struct Case {
        std::string text, stripped;
    } cases[] = {
        {"<b>A</b> & <i>B", "A & B"},
        {"a <> b", "a <> b"},  // the class needs at least one byte
        {"a < b", "a < b"},    // no closing '>'
        {"<a\r\nhref=x>link</a>", "link"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StripTags(c.text), c.stripped) << c.text;
    }
}

// Each conversion returns the converted text and also leaves it in its argument.
TEST(LwBase, CodePageConversionsChangeTheArgument) {
    std::string text = kVideoUtf8;
    EXPECT_EQ(Utf8ToAnsi(text), kVideoGbk);
    EXPECT_EQ(text, kVideoGbk);
    EXPECT_EQ(AnsiToUtf8(text), kVideoUtf8);
    EXPECT_EQ(text, kVideoUtf8);
}

TEST(LwBase, WriteTextFileCreatesNestedFoldersFromAGbkPath) {
    TempDir dir;
    const std::string youku = "\xD3\xC5\xBF\xE1", album = "\xD7\xA8\xBC\xAD";  // 优酷, 专辑
    std::string path = dir.dir() + "xml\\" + youku + "\\" + album + "\\abc1.xml";
    const std::string text = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<root/>\n";
    ASSERT_TRUE(WriteTextFile(path, text));
    // On disk the GBK folder names appear in their UTF-8 form, and each backslash has become a
    // folder level.
    std::filesystem::path native = dir.path() / "xml" / platform::GbkToUtf8(youku) / platform::GbkToUtf8(album) / "abc1.xml";
    EXPECT_EQ(ReadFileBytes(native), text);
    ASSERT_TRUE(WriteTextFile(path, "short"));
    EXPECT_EQ(ReadFileBytes(native), "short");
    // Rewriting with shorter text truncates the file, and the folder then holds only abc1.xml, so
    // no temporary file is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(native.parent_path()), {}), 1);

    WriteFileBytes(dir.path() / "blocker", "a file where a folder should be");
    // A plain file standing where a folder is needed makes the write fail.
    EXPECT_FALSE(WriteTextFile(dir.dir() + "blocker\\x.xml", "x"));
}

// The reader counts every read that equals neither whole version, such as a half-written file; a
// count of zero means each rewrite appears all at once.
TEST(LwBase, ReaderOfARewrittenFileSeesOneWholeVersion) {
    TempDir dir;
    const std::string path = dir.dir() + "xml\\search.xml";
    const std::string versions[] = {std::string(200000, 'a'), std::string(100000, 'b')};
    ASSERT_TRUE(WriteTextFile(path, versions[0]));
    std::atomic<bool> writing{true};
    std::thread writer([&] {
        // Writes alternate between "b" and "a"; the 200th write, with i even, writes versions[0],
        // which the final check expects.
        for (int i = 1; i <= 200; ++i) {
            WriteTextFile(path, versions[i % 2]);
        }
        writing = false;
    });
    int mixed = 0;
    while (writing) {
        std::string seen = ReadFileBytes(dir.path() / "xml" / "search.xml");
        mixed += seen != versions[0] && seen != versions[1];
    }
    writer.join();
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(ReadFileBytes(dir.path() / "xml" / "search.xml"), versions[0]);
}

TEST(LwBase, DeleteFolderFilesEmptiesWithOrWithoutTrailingSeparator) {
    // A trailing backslash, a trailing slash or neither must all name the same folder; files are
    // removed at every depth, but subfolders and files outside the folder stay.
    for (const std::string suffix : {"cache", "cache\\", "cache/"}) {
        TempDir dir;
        WriteFileBytes(dir.path() / "cache" / "a.xml", "a");
        WriteFileBytes(dir.path() / "cache" / "sub" / "b.xml", "b");
        WriteFileBytes(dir.path() / "keep.xml", "k");
        EXPECT_TRUE(DeleteFolderFiles(dir.dir() + suffix));
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "cache" / "a.xml")) << suffix;
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "cache" / "sub" / "b.xml")) << suffix;
        EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "cache" / "sub")) << suffix;
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "keep.xml")) << suffix;
    }
    TempDir dir;
    // A missing folder counts as success.
    EXPECT_TRUE(DeleteFolderFiles(dir.dir() + "missing"));
}

TEST(LwBase, PlayerAddressesAndProgramFolderComeFromTheExecutable) {
    const std::string exe = ThisExecutable();
    EXPECT_EQ(MakeResUrl(155, "abc"), "res://" + exe + "/155?abc");
    EXPECT_EQ(MakeResUrl(0, "abc"), exe);
    EXPECT_EQ(MakeResUrl(-3, "abc"), exe);
    // The program folder is the executable path up to and including its last '/'.
    EXPECT_EQ(GetProgramDir(), exe.substr(0, exe.rfind('/') + 1));
}

// The copied probe sits under a path longer than 300 characters, and both values it prints must
// come back whole.
TEST(LwBase, LongProgramPathGivesWholeAddresses) {
    TempDir dir;
    std::filesystem::path folder = dir.path() / std::string(120, 'a') / std::string(120, 'b') / std::string(60, 'c');
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(LWBASE_PROBE_PATH, folder / "murvex");
    const std::string exe = (folder / "murvex").string();
    ASSERT_GT(exe.size(), 300u);

    // Single quotes keep the shell from splitting the path; pclose returning 0 shows that the
    // probe exited with status 0.
    FILE* probe = popen(("'" + exe + "'").c_str(), "r");
    ASSERT_NE(probe, nullptr);
    std::string output;
    char buffer[512];
    while (size_t got = fread(buffer, 1, sizeof buffer, probe)) {
        output.append(buffer, got);
    }
    EXPECT_EQ(pclose(probe), 0);
    EXPECT_EQ(output, "res://" + exe + "/155?abc\n" + folder.string() + "/\n");
}

}  // namespace
