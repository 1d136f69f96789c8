/*
 * Checks the number readers for server replies. LeadingNumber takes only the digits at the very
 * start, giving 0 for a sign, a space or no digits and INT_MAX on overflow. ReplyNumber first
 * skips leading whitespace such as the fetcher's line break, and TrimReply strips whitespace at
 * both ends.
 */
#include "nav/navnumber.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(NavNumber, LeadingNumberTakesTheLeadingDigitsOnly) {
    struct Row {
        const char* text;
        int expected;
    } rows[] = {
        {"42", 42}, {"42abc", 42}, {"007", 7},
        {"", 0},    {"abc", 0},    {" 5", 0},
        {"-3", 0},  {"\r\n5", 0},  {"99999999999999", INT_MAX},
    };
    for (const Row& row : rows) EXPECT_EQ(LeadingNumber(row.text), row.expected) << row.text;
}

TEST(NavNumber, ReplyNumberSkipsTheLineBreakThePageFetcherPutsInFront) {
    struct Row {
        const char* reply;
        int expected;
    } rows[] = {
        {"\r\n5", 5}, {"\r\n0", 0}, {" \t\r\n12\r\n", 12}, {"\r\nabc", 0}, {"", 0}, {"\r\n", 0},
    };
    for (const Row& row : rows) EXPECT_EQ(ReplyNumber(row.reply), row.expected) << row.reply;
}

TEST(NavNumber, TrimReplyDropsTheWhitespaceAroundTheText) {
    EXPECT_EQ(TrimReply("\r\n17\r\n"), "17");
    EXPECT_EQ(TrimReply("\r\n a b \t"), "a b");
    EXPECT_EQ(TrimReply("\r\n"), "");
    EXPECT_EQ(TrimReply(""), "");
}

}  // namespace
