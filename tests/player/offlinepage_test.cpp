/*
 * Checks the page shown when the server cannot be reached. It is UTF-8, carries the Chinese
 * offline message, and has a retry link only for http and https addresses. Each address is
 * HTML-escaped inside href, and no script tag appears for any input.
 */
#include "player/offlinepage.h"

#include <gtest/gtest.h>

namespace {

TEST(OfflinePage, SaysSoInTheWindowsLanguageAndRetriesOnlyWebAddresses) {
    const std::string page = OfflinePageHtml("http://www.lumio.cn/v/gonggao.php");
    EXPECT_NE(page.find("无法连接服务器"), std::string::npos);
    EXPECT_NE(page.find("<a id=\"retry\" href=\"http://www.lumio.cn/v/gonggao.php\">重试</a>"), std::string::npos);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);

    const struct {
        const char* address;
        const char* link;  // nullptr: no link
    } cases[] = {
        {"https://a/ad.php?type=1&x=\"><script>", "href=\"https://a/ad.php?type=1&amp;x=&quot;&gt;&lt;script&gt;\""},
        {"http://a/'b'", "href=\"http://a/&#39;b&#39;\""},
        {"javascript:alert(1)", nullptr},
        {"file:///etc/passwd", nullptr},
        {"", nullptr},
    };
    // For every case the message stays. Quotes, '&', '<', '>' and apostrophes in the address
    // become entities, and non-web or empty addresses leave no anchor at all.
    for (const auto& c : cases) {
        const std::string html = OfflinePageHtml(c.address);
        EXPECT_NE(html.find("无法连接服务器"), std::string::npos) << c.address;
        if (c.link) {
            EXPECT_NE(html.find(c.link), std::string::npos) << html;
        } else {
            EXPECT_EQ(html.find("<a "), std::string::npos) << c.address;
        }
        EXPECT_EQ(html.find("<script"), std::string::npos) << c.address;
    }
}

}  // namespace
