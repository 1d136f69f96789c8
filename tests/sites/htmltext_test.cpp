#include "sites/htmltext.h"

#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace {

std::string Gbk(const char* utf8) { return platform::Utf8ToGbk(utf8); }

TEST(DecodeHtmlEntities, DecodesEachReferenceOnceAndKeepsWhatIsNoCharacter) {
    const std::pair<const char*, const char*> cases[] = {
        // named references
        {"Tom &amp; Jerry 的功夫", "Tom & Jerry 的功夫"},
        {"&lt;b&gt; &quot;x&quot; &apos;y&apos;", "<b> \"x\" 'y'"},
        {"a&nbsp;b", "a b"},
        {"&amp;amp;", "&amp;"},  // once: the result is not decoded again
        // numeric references, decimal and hexadecimal, into GBK
        {"it&#39;s", "it's"},
        {"&#20013;&#x6587;&#X6587;", "中文文"},
        {"&#0000065;", "A"},
        // not complete, or naming no character: kept as written
        {"Tom &amp Jerry", "Tom &amp Jerry"},
        {"AT&T", "AT&T"},
        {"&", "&"},
        {"&;", "&;"},
        {"&#;", "&#;"},
        {"&#x;", "&#x;"},
        {"&#0;", "&#0;"},
        {"&#1;", "&#1;"},
        {"&#xD800;", "&#xD800;"},
        {"&#x110000;", "&#x110000;"},
        {"&#99999999999999;", "&#99999999999999;"},
        {"&#12a;", "&#12a;"},
        {"&copy2;", "&copy2;"},
        {"&AMP;", "&AMP;"},
        // a character GBK cannot hold stays a reference, not a question mark
        {"&#x1F600;", "&#x1F600;"},
        {"&#63;", "?"},
        // the ';' of a later reference does not end an unfinished one
        {"a & b &amp; c", "a & b & c"},
        {"", ""},
    };
    for (const auto& [page, title] : cases) {
        EXPECT_EQ(sites::DecodeHtmlEntities(Gbk(page)), Gbk(title)) << page;
    }
}

TEST(DecodeHtmlEntities, LeavesGbkTextAlone) {
    // Trail bytes of GBK characters are never taken for the ASCII of a reference.
    const std::string text = Gbk("功夫熊猫 全集 第1集 ＆；");
    EXPECT_EQ(sites::DecodeHtmlEntities(text), text);
}

}  // namespace
