#include "player/webaddress.h"

#include <gtest/gtest.h>

namespace {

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

}  // namespace
