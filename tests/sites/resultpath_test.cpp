#include "sites/resultpath.h"

#include <gtest/gtest.h>

#include "sitetest.h"

namespace {

using sitetest::Gbk;

TEST(ResultFilePath, SourceTypeKeywordAndPageInOrder) {
    EXPECT_EQ(ResultFilePath("/p/", Gbk("土豆"), Gbk("视频"), "abc", 3),
              "/p/xml\\" + Gbk("土豆\\视频\\abc3.xml"));
}

TEST(ResultFilePath, ParentFolderNamesAreKeptAsNames) {
    // "乗" is 0x81 0x5C in GBK: its trail byte is no separator.
    const std::string trail5C = "\x81\x5C";
    const struct {
        std::string keyword, file;
    } cases[] = {
        {"a\\b", "xml\\s\\t\\a\\b1.xml"},  // nesting stays
        {"a/b", "xml\\s\\t\\a/b1.xml"},
        {"..\\..\\x", "xml\\s\\t\\%2E%2E\\%2E%2E\\x1.xml"},
        {"../x", "xml\\s\\t\\%2E%2E/x1.xml"},
        {"a\\..\\..\\b", "xml\\s\\t\\a\\%2E%2E\\%2E%2E\\b1.xml"},
        {"..", "xml\\s\\t\\..1.xml"},  // a name that only starts with dots
        {"...\\x", "xml\\s\\t\\...\\x1.xml"},
        {".\\x", "xml\\s\\t\\.\\x1.xml"},
        {trail5C + "..\\x", "xml\\s\\t\\" + trail5C + "..\\x1.xml"},  // no ".." segment here
        {"", "xml\\s\\t\\1.xml"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResultFilePath("/p/", "s", "t", c.keyword, 1), "/p/" + c.file) << c.keyword;
    }
    EXPECT_EQ(ResultFilePath("/p/", "..", "..", "k", 2), "/p/xml\\%2E%2E\\%2E%2E\\k2.xml");
}

}  // namespace
