/*
 * Tests the search history file. UpdateSearchHistory writes a gb2312-declared XML file with one
 * keyword element per search: it starts the file on the first keyword, appends new ones, and
 * reports exact repeats without appending. LoadSearchHistory reads the keywords back in stored
 * order and treats a missing or unparsable file as empty.
 */
#include "nav/searchhistory.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

using murvex::test::ReadFileBytes;
using murvex::test::TempDir;
using murvex::test::WriteFileBytes;

namespace {

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"gb2312\"?>";

class SearchHistoryTest : public ::testing::Test {
protected:
    // Reads raw bytes so the declaration and the CRLF line ends are compared exactly.
    std::string File() const { return ReadFileBytes(dir.path() / "xml/search.xml"); }

    TempDir dir;
    // The path uses the backslash form that SearchHistoryPath builds.
    const std::string path = dir.dir() + "xml\\search.xml";
};

TEST_F(SearchHistoryTest, FirstSecondAndRepeatedKeyword) {
    const std::string chinese = "\xCA\xD3\xC6\xB5";
    // With no file yet, the first keyword starts it; no line break follows the declaration.
    EXPECT_EQ(UpdateSearchHistory(path, "abc"), HistoryUpdate::Started);
    EXPECT_EQ(File(), kDeclaration + "<root>\r\n<keyword value=\"abc\"/>\r\n</root>\r\n");

    EXPECT_EQ(UpdateSearchHistory(path, chinese), HistoryUpdate::Appended);
    const std::string two = kDeclaration + "<root>\r\n<keyword value=\"abc\"/>\r\n<keyword value=\"" +
                            chinese + "\"/>\r\n</root>\r\n";
    EXPECT_EQ(File(), two);

    EXPECT_EQ(UpdateSearchHistory(path, "abc"), HistoryUpdate::AlreadyStored);
    EXPECT_EQ(UpdateSearchHistory(path, chinese), HistoryUpdate::AlreadyStored);
    EXPECT_EQ(UpdateSearchHistory(path, "ABC"), HistoryUpdate::Appended);  // case counts
    EXPECT_EQ(LoadSearchHistory(path), (std::vector<std::string>{"abc", chinese, "ABC"}));
}

TEST_F(SearchHistoryTest, ARootWithoutKeywordsTakesTheKeywordAsItsOnlyChild) {
    // A root without keyword elements counts as a start, and the keyword goes inside the existing
    // root.
    WriteFileBytes(dir.path() / "xml/search.xml", kDeclaration + "<root>\r\n</root>\r\n");
    EXPECT_EQ(UpdateSearchHistory(path, "k"), HistoryUpdate::Started);
    EXPECT_EQ(LoadSearchHistory(path), std::vector<std::string>{"k"});
    EXPECT_EQ(File().find("<root>"), File().rfind("<root>"));  // one root only
}

TEST_F(SearchHistoryTest, AnUnreadableFileCountsAsEmpty) {
    EXPECT_TRUE(LoadSearchHistory(path).empty());
    // Text that is not XML loads as empty, and the next keyword starts a new file.
    WriteFileBytes(dir.path() / "xml/search.xml", "garbage <<");
    EXPECT_TRUE(LoadSearchHistory(path).empty());
    EXPECT_EQ(UpdateSearchHistory(path, "k"), HistoryUpdate::Started);
    EXPECT_EQ(LoadSearchHistory(path), std::vector<std::string>{"k"});
}

}  // namespace
