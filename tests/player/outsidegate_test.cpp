/*
 * Tests OutsideOpenGate, which decides whether a page may open something outside the program. A
 * request passes only from a res: page (scheme case ignored) with a user gesture that is neither
 * in the future nor too old. Openings are limited to one per second, counting both page messages
 * and new windows. Each row builds a fresh gate, so the rate limit from one row cannot affect
 * another.
 */
#include "player/outsidegate.h"

#include <gtest/gtest.h>

namespace {

using Clock = OutsideOpenGate::Clock;
using std::chrono::milliseconds;

// A base one hour past the clock's epoch keeps t0 minus 1500 ms a valid positive time point.
const Clock::time_point t0 = Clock::time_point(std::chrono::hours(1));
const char kBuiltIn[] = "res:///opt/murvex/murvex/145?errorurl=http://v.site.com/x";

TEST(OutsideOpenGate, OnlyABuiltInPageRightAfterTheUsersClick) {
    struct Row {
        const char* what;
        const char* page;
        std::optional<Clock::time_point> gesture;
        bool allowed;
    } rows[] = {
        {"built-in page, click just now", kBuiltIn, t0 - milliseconds(50), true},
        {"scheme in capitals", "RES:///opt/murvex/murvex/145", t0 - milliseconds(50), true},
        {"remote page with a click", "http://www.lumio.cn/v/ad.php?type=1", t0 - milliseconds(50), false},
        {"a page from disk", "file:///opt/murvex/x.html", t0 - milliseconds(50), false},
        {"no page", "", t0 - milliseconds(50), false},
        {"built-in page, never clicked", kBuiltIn, std::nullopt, false},
        {"built-in page, click long ago", kBuiltIn, t0 - milliseconds(1500), false},
        {"a click time after now", kBuiltIn, t0 + milliseconds(10), false},
    };
    for (const Row& row : rows) {
        OutsideOpenGate gate;
        EXPECT_EQ(gate.AllowMessage(row.page, row.gesture, t0), row.allowed) << row.what;
    }
}

TEST(OutsideOpenGate, AtMostOneOpeningPerSecond) {
    OutsideOpenGate gate;
    EXPECT_TRUE(gate.AllowMessage(kBuiltIn, t0, t0));
    // At 500 ms the gesture is fresh, but only 500 ms have passed since the opening at t0.
    EXPECT_FALSE(gate.AllowMessage(kBuiltIn, t0 + milliseconds(500), t0 + milliseconds(500)));
    EXPECT_FALSE(gate.AllowOpening(t0 + milliseconds(999)));  // new windows count too
    // Exactly 1000 ms after the last opening is allowed, and this opening restarts the one-second
    // count.
    EXPECT_TRUE(gate.AllowOpening(t0 + milliseconds(1000)));
    // 1500 ms is only 500 ms after the opening at 1000 ms.
    EXPECT_FALSE(gate.AllowMessage(kBuiltIn, t0 + milliseconds(1500), t0 + milliseconds(1500)));
    // Now is 2100 ms, 1100 ms after the last opening, and the gesture at 2000 ms is 100 ms old, so
    // both checks pass.
    EXPECT_TRUE(gate.AllowMessage(kBuiltIn, t0 + milliseconds(2000), t0 + milliseconds(2100)));
}

}  // namespace
