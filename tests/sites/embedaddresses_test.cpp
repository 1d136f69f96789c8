#include "sites/embedaddresses.h"
#include "sites/playedpages.h"
#include "support/videopagequery.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using murvex::test::VideoPageQuery;

TEST(EmbedAddress, EachPlayerPageAndQueryGivesTheSitesEmbedAddress) {
    struct Row {
        int page;
        std::string query, embed;
    } rows[] = {
        // The queries as the adapters build them for the sample pages.
        {136, "vid=41400120&Fid=1532&Pt=0&Ob=1", "http://player.youku.com/embed/41400120"},
        {149, "vid=41400101", "http://player.youku.com/embed/41400101"},
        {149, "vid=XNDE0MD00", "http://player.youku.com/embed/XNDE0MD00"},
        {150, "&vid=w81000", "http://6.cn/embed/w81000"},
        {154, "&iid=777001&lid=4401", "http://www.tudou.com/programs/view/html5embed.action?type=0&iid=777001"},
        {154, "&lid=0&iid=42", "http://www.tudou.com/programs/view/html5embed.action?type=0&iid=42"},
        {155, "eyJpZCI6IjM0NTEwMCJ9", "http://www.56.com/iframe/345100"},  // {"id":"345100"}
        {162, VideoPageQuery("{id:'5', EnId:\"MTM0NjU\", exercise:'v'}"), "http://www.56.com/iframe/MTM0NjU"},
        {162, VideoPageQuery("{id:7,exercise:'p'}"), "http://www.56.com/iframe/7"},
        // The pages' own reading rule: a later value of the same name wins.
        {149, "vid=1&vid=2", "http://player.youku.com/embed/2"},
        // Forms the pages do not know: no embed address, so the page shows its message.
        {149, "", ""},
        {149, "vid=", ""},
        {136, "Fid=1532&Pt=0&Ob=1", ""},
        {150, "&flag=1", ""},
        {154, "&iid=&lid=0", ""},
        {155, "not base64 of an object", ""},
        {162, "eyJpZCI6IjIwMCJ9", ""},  // one pass of base64 is not the video page's form
        {162, VideoPageQuery("{EnId:''}"), ""},
        // A value that is not an id never reaches an address.
        {149, "vid=\"><script>x</script>", ""},
        {149, "vid=a/../../b", ""},
        {149, "vid=http://evil.example/x", ""},
        {149, "vid=" + std::string(65, 'a'), ""},
        // Pages that show no site's player.
        {145, "errorurl=http://v.youku.com/v_show/id_1.html", ""},
        {146, "pic=x&title=y", ""},
        {0, "vid=1", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(EmbedAddress(row.page, row.query), row.embed) << row.page << "?" << row.query;
    }
}

TEST(EmbedAddress, LenientBase64SkipsWhatIsNotInTheAlphabet) {
    EXPECT_EQ(DecodeLenientBase64("aGVsbG8="), "hello");
    EXPECT_EQ(DecodeLenientBase64("aG V\nsb*G8"), "hello");
    EXPECT_EQ(DecodeLenientBase64(""), "");
    EXPECT_EQ(DecodeVideoPageQuery(VideoPageQuery("{id:1}")), "{id:1}");
    EXPECT_EQ(DecodeVideoPageQuery("~short"), "");  // skips more than the first pass gives
}

TEST(PlayedPages, PlayerAddressLeadsBackToTheVideoPage) {
    RememberPlayedPage("res:///p/murvex/149?vid=1", "http://v.youku.com/v_show/id_1.html");
    RememberPlayedPage("res:///p/murvex/149?vid=2", "http://v.youku.com/v_show/id_2.html");
    RememberPlayedPage("res:///p/murvex/149?vid=1", "http://v.youku.com/v_show/id_1b.html");  // the newest wins
    RememberPlayedPage("", "http://ignored");
    EXPECT_EQ(PlayedPageOf("res:///p/murvex/149?vid=1"), "http://v.youku.com/v_show/id_1b.html");
    EXPECT_EQ(PlayedPageOf("res:///p/murvex/149?vid=2"), "http://v.youku.com/v_show/id_2.html");
    // The failure page names the page it could not play, its '&' parts included.
    EXPECT_EQ(PlayedPageOf("res:///p/murvex/145?errorurl=http://www.56.com/u1/v_x.html?a=1&b=2"),
              "http://www.56.com/u1/v_x.html?a=1&b=2");
    EXPECT_EQ(PlayedPageOf("res:///p/murvex/149?vid=3"), "");
    EXPECT_EQ(PlayedPageOf(""), "");
    for (int i = 0; i < 100; ++i) {  // only the last few dozen are kept
        RememberPlayedPage("res:///p/murvex/149?vid=x" + std::to_string(i), "http://p/" + std::to_string(i));
    }
    EXPECT_EQ(PlayedPageOf("res:///p/murvex/149?vid=2"), "");
    EXPECT_EQ(PlayedPageOf("res:///p/murvex/149?vid=x99"), "http://p/99");
}

}  // namespace
