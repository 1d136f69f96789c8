/*
 * Tests the INI-style profile reader and writer on a file in a fresh temporary folder. Reads take
 * a section, a key, a default and the file. Writes return whether the file was saved, and passing
 * std::nullopt deletes the key. The cases pin down the on-disk form (CRLF lines, sections in
 * first-written order), how names and values are matched and trimmed, and how integers are parsed.
 * They also check that reads and deletions never create a missing file.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#include "support/tempdir.h"

namespace {

using murvex::test::ReadFileBytes;
using murvex::test::TempDir;
using murvex::test::WriteFileBytes;

class Profile : public testing::Test {
protected:
    TempDir m_dir;
    // m_dir is declared first, so it is built before this initializer reads its folder; a bare
    // file name is appended to dir(), so it ends with a separator.
    std::string m_file = m_dir.dir() + "user.ini";
};

TEST_F(Profile, MissingFileGivesTheDefaults) {
    const std::string youku = "\xD3\xC5\xBF\xE1";   // 优酷
    const std::string album = "\xD7\xA8\xBC\xAD";   // 专辑
    EXPECT_EQ(platform::ReadProfileText("Search", "keyword", "", m_file), "");
    EXPECT_EQ(platform::ReadProfileText("Search", "source", youku, m_file), youku);
    EXPECT_EQ(platform::ReadProfileText("Search", "type", album, m_file), album);
    EXPECT_EQ(platform::ReadProfileText("Proxy", "value", "", m_file), "");
    EXPECT_EQ(platform::ReadProfileInt("Window", "MiniWinHight", 100, m_file), 100);
    // None of the reads above may create the file.
    EXPECT_FALSE(std::filesystem::exists(m_file));
}

TEST_F(Profile, FirstWriteCreatesFileAndSection) {
    ASSERT_TRUE(platform::WriteProfileText("Proxy", "value", "10.0.0.1:8080", m_file));
    ASSERT_TRUE(platform::WriteProfileText("Proxy", "proxy", "true", m_file));
    ASSERT_TRUE(platform::WriteProfileText("Search", "keyword", "\xCA\xD3\xC6\xB5", m_file));
    // The Search section was added after Proxy, in the order of the first writes, and every line
    // ends with CRLF.
    EXPECT_EQ(ReadFileBytes(m_file),
              "[Proxy]\r\nvalue=10.0.0.1:8080\r\nproxy=true\r\n[Search]\r\nkeyword=\xCA\xD3\xC6\xB5\r\n");
    EXPECT_EQ(platform::ReadProfileText("Proxy", "value", "", m_file), "10.0.0.1:8080");
    EXPECT_EQ(platform::ReadProfileText("Search", "keyword", "", m_file), "\xCA\xD3\xC6\xB5");
}

TEST_F(Profile, ReadsTextAsTheCallersDo) {
    WriteFileBytes(m_file,
                   "; comment\r\n[Search]\r\n keyword =  two words  \r\nempty=\r\n"
                   "[search]\r\nsource=second section of the same name\r\n"
                   "[Other]\r\nkeyword=other\r\n");
    struct Case {
        const char* section;
        const char* key;
        std::string expected;
    } cases[] = {
        {"Search", "keyword", "two words"},  // surrounding blanks are not part of the value
        {"SEARCH", "KEYWORD", "two words"},  // names compare without case
        {"Search", "empty", ""},             // present but empty: not the default
        {"Search", "source", "default"},     // only the first section of a name counts
        {"Other", "keyword", "other"},
        {"Missing", "keyword", "default"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ReadProfileText(c.section, c.key, "default", m_file), c.expected)
            << c.section << "/" << c.key;
    }
}

TEST_F(Profile, LongValueIsCutTo259Bytes) {
    std::string keyword(300, 'k');
    ASSERT_TRUE(platform::WriteProfileText("Search", "keyword", keyword, m_file));
    EXPECT_EQ(platform::ReadProfileText("Search", "keyword", "", m_file), keyword.substr(0, 259));
}

TEST_F(Profile, IntegersAreLeadingDecimalNumbers) {
    struct Case {
        std::string value;
        int expected;
    } cases[] = {
        {"100", 100}, {"0", 0},   {"abc", 0}, {"-5", 0},        {"42abc", 42},
        {"", 0},      {" 7 ", 7}, {"12.500000", 12}, {"99999999999", 2147483647},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::WriteProfileText("Window", "MiniWinHight", c.value, m_file));
        // Traced: "-5" gives 0 because no sign is taken, " 7 " gives 7 because the value is
        // trimmed, "12.500000" stops at the dot, and "99999999999" is clamped to 2147483647; a
        // present value that is not a number gives 0, never the default 100.
        EXPECT_EQ(platform::ReadProfileInt("Window", "MiniWinHight", 100, m_file), c.expected) << c.value;
    }
    EXPECT_EQ(platform::ReadProfileInt("Window", "missing", 100, m_file), 100);
}

TEST_F(Profile, WritingReplacesDeletesAndKeepsTheRest) {
    WriteFileBytes(m_file, "[skin]\nskinpath=/a/skin.u3\ntheme=3.000000\n\n[Window]\nMiniWinHight=0\n");
    ASSERT_TRUE(platform::WriteProfileText("skin", "theme", std::nullopt, m_file));
    ASSERT_TRUE(platform::WriteProfileText("skin", "skinpath", "/b/skin.u3", m_file));
    ASSERT_TRUE(platform::WriteProfileText("skin", "added", "1", m_file));
    // The replaced value keeps its place, the added key goes at the end of its section before the
    // blank line, the blank line survives, and the LF-only input comes back with CRLF line ends.
    EXPECT_EQ(ReadFileBytes(m_file), "[skin]\r\nskinpath=/b/skin.u3\r\nadded=1\r\n\r\n[Window]\r\nMiniWinHight=0\r\n");
    EXPECT_EQ(platform::ReadProfileText("skin", "theme", "none", m_file), "none");
}

TEST_F(Profile, DeletingFromAMissingFileCreatesNothing) {
    // Deleting a key from a missing file counts as success and writes nothing.
    EXPECT_TRUE(platform::WriteProfileText("skin", "theme", std::nullopt, m_file));
    EXPECT_FALSE(std::filesystem::exists(m_file));
}

TEST_F(Profile, LineBreakInAValueCannotAddKeys) {
    ASSERT_TRUE(platform::WriteProfileText("Search", "keyword", "a\r\nproxy=true", m_file));
    // The CR and the LF each become a space, so the value stays on one line and no proxy key
    // appears in the section.
    EXPECT_EQ(platform::ReadProfileText("Search", "keyword", "", m_file), "a  proxy=true");
    EXPECT_EQ(platform::ReadProfileText("Search", "proxy", "none", m_file), "none");
}

TEST_F(Profile, UnwritableFileIsReported) {
    // The missing folder is not created, so the write fails and says so.
    EXPECT_FALSE(platform::WriteProfileText("Proxy", "proxy", "true", m_dir.dir() + "missing/user.ini"));
}

}  // namespace
