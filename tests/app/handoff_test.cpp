/*
 * Tests link handoff: the address code of video links is decoded, only http page addresses of the
 * known sites are accepted, and a handoff record's text becomes recorded search or play calls.
 * HandOver wraps a raw command line in a record, carries it out against a RecordingHandoffTarget
 * and returns the calls it logged, so each case compares text in with actions out. Other tests
 * cover UTF-8 validation, escape decoding, the record built at first start, and GBK trail bytes.
 */
#include "app/core/linkhandoff.h"
#include "app/core/startup.h"
#include "app/core/linkescapes.h"
#include "platform/codepage.h"
#include "support/recordinghandoff.h"

#include <gtest/gtest.h>

namespace {

using RecordingTarget = murvex::test::RecordingHandoffTarget;

// A fresh target for each call, so calls from one case never carry into the next.
std::vector<std::string> HandOver(const std::string& rawCommandLine) {
    RecordingTarget target;
    app::CarryOutHandoff(app::MakeHandoffRecord(rawCommandLine), target);
    return target.calls;
}

// Expected keywords are GBK bytes, because the target receives keywords in GBK even when the link
// gave UTF-8 escapes.
std::string Gbk(const char* utf8) { return platform::Utf8ToGbk(utf8); }

// "v.youku.com/v_show/id_XAB.html" in the link's address code.
const std::string kYoukuCode = "atavaukaacaaxav_showaxaid_xabadaaha";

TEST(HandoffLink, DecodesTheAddressCodeInOrder) {
    struct Case {
        const char* encoded;
        const char* address;
    } cases[] = {
        {"atavaukaacaaxav_showaxaid_xabadaaha", "http://v.youku.com/v_show/id_xab.html"},
        {"atawwwada56adaacaaxaw12axa34adaaha", "http://www.56.com/w12/34.html"},
        {"\"ata\"x", "http://x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::DecodePageAddress(c.encoded), c.address) << c.encoded;
    }
}

// The host must match a page host exactly. Search hosts, a host inside the path, a longer host,
// user info, a port, https, other schemes and the empty string are all refused.
TEST(HandoffLink, PlaysOnlyHttpAddressesOnTheSitesPageHosts) {
    struct Case {
        const char* address;
        bool allowed;
    } cases[] = {
        {"http://v.youku.com/v_show/id_1.html", true},
        {"http://www.tudou.com/programs/view/1/", true},
        {"http://www.56.com/u12/v_1.html", true},
        {"http://6.cn/watch/1.html", true},
        {"http://v.youku.com", true},
        {"http://so.youku.com/search", false},  // a search host, no page host
        {"http://evil.example/v.youku.com/v_show", false},
        {"http://v.youku.com.evil.example/v_show", false},
        {"http://v.youku.com@evil.example/v_show", false},
        {"http://v.youku.com:8080/v_show", false},
        {"https://v.youku.com/v_show", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::IsSitePageAddress(c.address), c.allowed) << c.address;
    }
}

// From the record's text to what the frame is asked to do.
TEST(HandoffLink, RecordTextToAction) {
    const std::string youku = "atavaukaacaaxav_showaxaid_";  // http://v.youku.com/v_show/id_
    const std::string kungfu = Gbk("功夫");
    // Each case pairs a label and a record text with the calls expected, "search keyword" or "play
    // title address"; an empty list means nothing is done. Keywords come out lower-case, while
    // titles and addresses keep their case. Escapes are decoded inside each field after the split
    // on '/', so "a%2Fb/c" searches "a/b". Invalid or cut-off escapes and %00 stay as written.
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> calls;
    } cases[] = {
        {"plain search", "\"vexa://search/KeyWord\"", {"search keyword"}},
        {"GBK keyword as given", "\"vexa://search/" + kungfu + "\"", {"search " + kungfu}},
        {"UTF-8 escapes become GBK", "\"vexa://search/%E5%8A%9F%E5%A4%AB\"", {"search " + kungfu}},
        {"lower-case hex digits", "\"vexa://search/%e5%8a%9f%e5%a4%ab\"", {"search " + kungfu}},
        {"GBK escapes kept as bytes", "\"vexa://search/%B9%A6%B7%F2\"", {"search " + kungfu}},
        {"escapes beside plain text", "\"vexa://search/A%E5%8A%9FB\"", {"search a" + Gbk("功") + "b"}},
        {"'+' is a space in a keyword", "\"vexa://search/kung+fu\"", {"search kung fu"}},
        {"an escaped '+' stays one", "\"vexa://search/c%2B%2B\"", {"search c++"}},
        {"escaped space", "\"vexa://search/kung%20fu\"", {"search kung fu"}},
        {"an escaped '/' makes no field", "\"vexa://search/a%2Fb/c\"", {"search a/b"}},
        {"invalid escape stays", "\"vexa://search/a%G1b\"", {"search a%g1b"}},
        {"lone '%' at the end stays", "\"vexa://search/ab%\"", {"search ab%"}},
        {"half an escape at the end stays", "\"vexa://search/ab%4\"", {"search ab%4"}},
        {"%00 neither cuts nor becomes a NUL", "\"vexa://search/ab%00cd\"", {"search ab%00cd"}},
        {"character GBK lacks", "\"vexa://search/%F0%9F%98%80x\"", {"search ?x"}},
        {"broken UTF-8 kept as bytes", "\"vexa://search/%C0%80\"", {"search \xC0\x80"}},
        {"scheme and action in any case", "\"VEXA://Search/K\"", {"search k"}},
        {"an escaped action is no action", "\"vexa://%73earch/k\"", {}},
        {"title and address keep their case",
         "\"vexa://video/Title/" + youku + "XNDk2ODE=adaaha\"",
         {"play Title http://v.youku.com/v_show/id_XNDk2ODE=.html"}},
        {"escaped title and address",
         "\"vexa://video/%E5%8A%9F%E5%A4%AB/" + youku + "XNDk2ODE%3Dadaaha\"",
         {"play " + kungfu + " http://v.youku.com/v_show/id_XNDk2ODE=.html"}},
        {"%00 in an address stays an escape", "\"vexa://video/t/" + youku + "x%00adaaha\"",
         {"play t http://v.youku.com/v_show/id_x%00.html"}},
        {"an escaped host is still checked", "\"vexa://video/t/ata%65vil%2Eexample%2Fv\"", {}},
        {"qov scheme", "\"qov://video/t/" + youku + "xadaaha\"", {}},
        {"the document's voq form", "voq://video/t/" + youku + "xadaaha", {}},
        {"a file name", "\"/home/u/file.txt\"", {}},
        {"a host that is no site's", "\"vexa://video/Evil/atawwwadaevilacaaxaxadaaha\"", {}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HandOver(c.text), c.calls) << c.what;
    }

    RecordingTarget wrongTag;
    platform::HandoffRecord record = app::MakeHandoffRecord("\"vexa://search/k\"");
    // Changing only the tag must make CarryOutHandoff ignore a record it would otherwise carry
    // out.
    record.tag = 2;
    app::CarryOutHandoff(record, wrongTag);
    EXPECT_TRUE(wrongTag.calls.empty());
}

TEST(HandoffLink, HundredKilobyteEscapedLinksAreReadWhole) {
    std::string escaped;
    std::string keyword;
    // 100*1024/9 = 11377 copies of a 9-byte escape, 102393 bytes in all, to show that a link of
    // about 100 KB is decoded whole.
    for (int i = 0; i < 100 * 1024 / 9; ++i) {
        escaped += "%E5%8A%9F";
        keyword += Gbk("功");
    }
    EXPECT_EQ(HandOver("\"vexa://search/" + escaped + "\""), std::vector<std::string>{"search " + keyword});
    // A 100 KiB address part that follows the coded host; it must come through in full.
    const std::string id(100 * 1024, 'X');
    EXPECT_EQ(HandOver("\"vexa://video/T/atavaukaacaaxa" + id + "\""),
              std::vector<std::string>{"play T http://v.youku.com/" + id});
}

TEST(LinkEscapes, Utf8IsTakenOnlyWhenValid) {
    const struct {
        const char* bytes;
        bool valid;
    } cases[] = {
        {"", true},
        {"abc", true},
        {"\xE5\x8A\x9F", true},
        {"\xF0\x9F\x98\x80", true},
        {"\xE5\x8A", false},          // cut short
        {"\xC0\x80", false},          // overlong NUL
        {"\xE0\x80\xAF", false},      // overlong '/'
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xB9\xA6\xB7\xF2", false},  // GBK
        {"\xFF", false},
    };
    // The invalid cases cover a cut-off sequence, overlong forms, a surrogate, code points above
    // U+10FFFF, GBK bytes and a lone 0xFF.
    for (const auto& c : cases) {
        EXPECT_EQ(app::IsValidUtf8(c.bytes), c.valid) << c.bytes;
    }
    EXPECT_EQ(app::DecodeLinkEscapes("no escapes at all"), "no escapes at all");
    // Lower-case hex is decoded ("%2f" gives '/'), and a '%' at the end is kept.
    EXPECT_EQ(app::DecodeLinkEscapes("%41%2f%"), "A/%");
}

TEST(HandoffLink, OnlyAVexaLinkOfTheFirstInstanceIsCarriedOut) {
    EXPECT_TRUE(app::StartupLinkRecord("\"vexa://search/k\"").has_value());
    EXPECT_TRUE(app::StartupLinkRecord("\"vexa://video/t/" + kYoukuCode + "\"").has_value());
    // The record's data is the command line as given, with a NUL byte added at the end.
    EXPECT_EQ(app::StartupLinkRecord("\"vexa://search/k\"")->data, std::string("\"vexa://search/k\"") + '\0');
    EXPECT_FALSE(app::StartupLinkRecord("").has_value());
    EXPECT_FALSE(app::StartupLinkRecord("\"qov://video/t/" + kYoukuCode + "\"").has_value());
    EXPECT_FALSE(app::StartupLinkRecord("\"/home/u/film.avi\"").has_value());
}

TEST(HandoffLink, GbkTrailBytesAreNotLettersOrCodes) {
    // 0x81 0x61 and 0x81 0x41 are GBK characters whose trail bytes read as 'a' and 'A'.
    std::string title = "\x81\x41\x81\x61ta";
    // The title has no quotes. Its bytes must come through unchanged: trail bytes that read as
    // letters are neither lowered nor taken as code.
    EXPECT_EQ(HandOver("vexa://video/" + title + "/" + kYoukuCode),
              std::vector<std::string>{"play " + title + " http://v.youku.com/v_show/id_xab.html"});
}

}  // namespace
