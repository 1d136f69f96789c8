#include "app/core/linkhandoff.h"
#include "app/core/startup.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace {

struct RecordingTarget : app::IHandoffTarget {
    std::vector<std::string> calls;
    void ShowPlayerPage() override { calls.push_back("show player"); }
    std::string ResolvePlayAddress(const std::string& page) override {
        calls.push_back("resolve " + page);
        return "res://p/149?&vid=1";
    }
    void NavigatePlayer(const std::string& address) override { calls.push_back("navigate " + address); }
    void SetPlayerTabText(const std::string& text) override { calls.push_back("tab " + text); }
    void SelectChannelItem(const std::string& name) override { calls.push_back("select " + name); }
    void ReportPlay(const std::string& page) override { calls.push_back("report " + page); }
    void SetKeywordText(const std::string& keyword) override { calls.push_back("keyword " + keyword); }
    void RunSearch() override { calls.push_back("search"); }
};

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

TEST(HandoffLink, PlayRunsTheFrameStepsInOrder) {
    RecordingTarget target;
    app::CarryOutHandoff(app::MakeHandoffRecord("\"VEXA://Video/Title/" + kYoukuCode + "\""),
                         target);
    std::string tab = platform::Utf8ToGbk("正在播放:") + "title";
    EXPECT_EQ(target.calls, (std::vector<std::string>{
                                "show player",
                                "resolve http://v.youku.com/v_show/id_xab.html",
                                "navigate res://p/149?&vid=1",
                                "tab " + tab,
                                "select title",
                                "report http://v.youku.com/v_show/id_xab.html",
                            }));
}

TEST(HandoffLink, SearchPutsTheLowerCasedKeywordInAndSearches) {
    RecordingTarget target;
    // GBK "电影" keeps its bytes; only ASCII letters are lowered.
    std::string keyword = platform::Utf8ToGbk("电影") + "ABC";
    app::CarryOutHandoff(app::MakeHandoffRecord("\"vexa://search/" + keyword + "\""), target);
    EXPECT_EQ(target.calls, (std::vector<std::string>{
                                "keyword " + platform::Utf8ToGbk("电影") + "abc", "search"}));
}

TEST(HandoffLink, OtherTextsChangeNothing) {
    const std::string texts[] = {
        "\"qov://video/t/" + kYoukuCode + "\"",   // "video" at 6
        "voq://video/t/" + kYoukuCode,            // the document's form
        "\"/home/u/file.txt\"",
        "\"vexa://video/t/atawwwadaevilacaaxaxadaaha\"",  // a host that is no site's
        "",
    };
    for (const std::string& text : texts) {
        RecordingTarget target;
        app::CarryOutHandoff(app::MakeHandoffRecord(text), target);
        EXPECT_TRUE(target.calls.empty()) << text;
    }
    RecordingTarget wrongTag;
    platform::HandoffRecord record = app::MakeHandoffRecord("\"vexa://search/k\"");
    record.tag = 2;
    app::CarryOutHandoff(record, wrongTag);
    EXPECT_TRUE(wrongTag.calls.empty());
}

TEST(HandoffLink, GbkTrailBytesAreNotLettersOrCodes) {
    // 0x81 0x61 and 0x81 0x41 are GBK characters whose trail bytes read as 'a' and 'A'.
    std::string title = "\x81\x41\x81\x61ta";
    RecordingTarget target;
    app::CarryOutHandoff(app::MakeHandoffRecord("vexa://video/" + title + "/" + kYoukuCode),
                         target);
    ASSERT_GE(target.calls.size(), 5u);
    EXPECT_EQ(target.calls[4], "select " + title);
}

}  // namespace
