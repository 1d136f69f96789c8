/*
 * Table tests for two address checks: IsWebAddress, which accepts only the http and https schemes,
 * and ClassifyBrowserAddress, which sorts what the embedded browser may load into web addresses,
 * the program's own files and refused addresses.
 */
#include "player/webaddress.h"

#include <gtest/gtest.h>

namespace {

// The scheme match ignores case but is otherwise strict: a leading space, a single slash after the
// colon, an empty address or another scheme all fail.
TEST(WebAddress, OnlyHttpAndHttpsInAnyCase) {
    struct Row {
        const char* address;
        bool web;
    } rows[] = {
        {"http://v.site.com/x", true}, {"HTTPS://v.site.com/x", true}, {"Http://a", true},
        {"http:/a", false},           {"javascript:alert(1)", false}, {"file:///etc/passwd", false},
        {"res:///opt/murvex/145", false}, {" http://a", false},       {"", false},
        {"ftp://host/file", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(IsWebAddress(row.address), row.web) << row.address;
    }
}

// In these rows, res addresses count as Web in any case, and absolute paths starting at
// /opt/murvex with either separator are program files. Any .. step, relative path, empty address
// or other scheme is refused.
TEST(WebAddress, TheBrowserOpensWebAndResAddressesAndTheProgramsFilesOnly) {
    using Kind = BrowserAddressKind;
    struct Row {
        const char* address;
        Kind kind;
    } rows[] = {
        {"http://www.lumio.cn/v/gonggao.php", Kind::Web},
        {"HTTPS://v.site.com/x", Kind::Web},
        {"res:///opt/murvex/murvex/149?vid=1", Kind::Web},
        {"RES:///opt/murvex/murvex/145?errorurl=", Kind::Web},
        {"/opt/murvex/skins\\mainbg.swf", Kind::ProgramFile},
        {"\\opt\\murvex\\system\\default.swf", Kind::ProgramFile},
        {"", Kind::Refused},  // once shown as the working folder's listing
        {"skins\\mainbg.swf", Kind::Refused},
        {"./x.html", Kind::Refused},
        {"/opt/murvex/../../etc/passwd", Kind::Refused},
        {"/opt/murvex\\..\\x", Kind::Refused},
        {"file:///etc/passwd", Kind::Refused},
        {"javascript:alert(1)", Kind::Refused},
        {"data:text/html,hi", Kind::Refused},
        {"about:blank", Kind::Refused},
        {"/opt/qov://video", Kind::Refused},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ClassifyBrowserAddress(row.address), row.kind) << row.address;
    }
}

}  // namespace
