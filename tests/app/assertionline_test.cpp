/*
 * Checks that a toolkit assertion becomes one text line naming the condition, the function, the
 * file and the line.
 */
#include "app/core/assertionline.h"

#include <gtest/gtest.h>

namespace {

TEST(AssertionLine, TellsWhereWhatAndWhyOnOneLine) {
    struct Case {
        const char* file;
        int line;
        const char* function;
        const char* condition;
        const char* message;
        const char* expected;
    } cases[] = {
        {"treectlg.cpp", 2205, "Collapse", "!HasFlag(wxTR_HIDE_ROOT) || itemId != GetRootItem()",
         "can't collapse hidden root",
         "murvex: toolkit assertion \"!HasFlag(wxTR_HIDE_ROOT) || itemId != GetRootItem()\" failed in Collapse "
         "(treectlg.cpp:2205): can't collapse hidden root\n"},
        {"a.cpp", 1, "", "x", "", "murvex: toolkit assertion \"x\" failed in ? (a.cpp:1)\n"},
        {"a.cpp", 7, "f", "y", "two\nlines\r", "murvex: toolkit assertion \"y\" failed in f (a.cpp:7): two lines \n"},
    };
    // An empty function prints as "?" and an empty message drops the ": message" tail. Each LF or
    // CR in the message becomes a space before the closing newline.
    for (const Case& c : cases) {
        EXPECT_EQ(app::AssertionLine(c.file, c.line, c.function, c.condition, c.message), c.expected);
    }
}

}  // namespace
