/*
 * Checks the regex helpers of pagescan: ScanPage returns every match with its groups,
 * FindFirstGroup returns group one of the first match, and Format fills a printf-style format. A
 * search that hits the regex engine's complexity limit makes the whole result empty.
 */
#include "sites/pagescan.h"

#include <gtest/gtest.h>

namespace {

using sites::MatchGroups;

// Each search resumes where the last match ended: in "abaab-ac" the matches are "ab" at 0, "a" at
// 2, "ab" at 3 and "ac" at 6, and unmatched groups come back as "".
TEST(ScanPage, EveryMatchFromWhereTheLastEnded) {
    const boost::regex pattern("a(b)?(c)?");
    EXPECT_EQ(sites::ScanPage("abaab-ac", pattern),
              (std::vector<MatchGroups>{{"ab", "b", ""}, {"a", "", ""}, {"ab", "b", ""}, {"ac", "", "c"}}));
    EXPECT_TRUE(sites::ScanPage("", pattern).empty());
    EXPECT_TRUE(sites::ScanPage("xyz", pattern).empty());
}

TEST(ScanPage, LazyGroupsReachAcrossLineBreaks) {
    const boost::regex pattern("<b>(.+?)</b>");
    EXPECT_EQ(sites::ScanPage("\r\n<b>one\r\ntwo</b><b>3</b>", pattern),
              (std::vector<MatchGroups>{{"<b>one\r\ntwo</b>", "one\r\ntwo"}, {"<b>3</b>", "3"}}));
}

TEST(ScanPage, PageTheEngineGivesUpOnHasNoMatches) {
    // The second search runs into the engine's complexity limit.
    const boost::regex pattern("z|(x+x+)+y");
    // The "z" already found at the start is discarded too: once a later search fails, the whole
    // scan gives nothing.
    EXPECT_TRUE(sites::ScanPage("z" + std::string(40, 'x'), pattern).empty());
    EXPECT_EQ(sites::FindFirstGroup(std::string(40, 'x'), boost::regex("((x+x+)+y)")), "");
}

TEST(FindFirstGroup, GroupOneOfTheFirstMatch) {
    const boost::regex pattern("id=(\\d*)");
    const struct {
        const char* text;
        const char* group;
    } cases[] = {
        {"a id=12 id=34", "12"},
        {"id=x id=34", ""},  // the first match decides, even when its group is empty
        {"none", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sites::FindFirstGroup(c.text, pattern), c.group) << c.text;
    }
}

TEST(Format, FillsTheFormat) {
    EXPECT_EQ(sites::Format("/w%s/x?aid=%s&n=%d", "12", "", 20), "/w12/x?aid=&n=20");
    // The output is not cut off at any fixed buffer size.
    EXPECT_EQ(sites::Format("%s", std::string(5000, 'a').c_str()).size(), 5000u);
}

}  // namespace
