#include "platform/codepage.h"
#include "platform/paths.h"

#include <gtest/gtest.h>

namespace {

// "视频" in GBK and in UTF-8.
const std::string kVideoGbk = "\xCA\xD3\xC6\xB5";
const std::string kVideoUtf8 = "\xE8\xA7\x86\xE9\xA2\x91";

TEST(CodePage, ConvertsBothWays) {
    EXPECT_EQ(platform::GbkToUtf8(kVideoGbk), kVideoUtf8);
    EXPECT_EQ(platform::Utf8ToGbk(kVideoUtf8), kVideoGbk);
    EXPECT_EQ(platform::GbkToUtf8(""), "");
    EXPECT_EQ(platform::Utf8ToGbk("plain ascii"), "plain ascii");
}

TEST(CodePage, UnconvertibleBecomesDefaultCharacter) {
    struct Case {
        std::string utf8, gbk;
    } cases[] = {
        {"a\xF0\x9F\x98\x80" "b", "a?b"},  // an emoji GBK cannot hold
        {"a\xFF" "b", "a?b"},              // invalid UTF-8
        {"\xE8\xA7", "?"},                 // cut in the middle of a character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::Utf8ToGbk(c.utf8), c.gbk) << c.utf8;
    }
    EXPECT_EQ(platform::GbkToUtf8("a\xCA"), "a?");  // a lone lead byte at the end
}

TEST(Paths, TrailByte5CIsNotASeparator) {
    // 0x81 0x5C is one GBK character whose trail byte is the backslash code.
    const std::string gbk = "xml\\\x81\x5C" "dir\\file.xml";
    std::string native = platform::NativePath(gbk).string();
    EXPECT_EQ(native, "xml/" + platform::GbkToUtf8("\x81\x5C") + "dir/file.xml");
}

}  // namespace
