/*
 * Checks RequiredLiterals, which lists the literal texts that every match of a pattern must
 * contain, in order, and MayMatchFrom, which tells whether those texts occur in order, without
 * overlapping, from a start offset. Anything optional or repeatable, a class, an alternation or a
 * group ends a literal: "ab+c" keeps "ab" because at least one b always follows the a, while
 * "ab*c" splits into "a" and "c".
 */
#include "sites/requiredtext.h"

#include <gtest/gtest.h>

namespace {

using Literals = std::vector<std::string>;

TEST(RequiredLiterals, OnlyWhatEveryMatchHolds) {
    const struct {
        const char* pattern;
        Literals literals;
    } cases[] = {
        {"<a href=\"(.+?)\".+?<img", {"<a href=\"", "\"", "<img"}},
        {"\"VideoIDS\",(\\d*)", {"\"VideoIDS\","}},
        {"f_js_playObject\\('([^']*)'", {"f_js_playObject('", "'"}},
        {"ab*c", {"a", "c"}},
        {"ab?c", {"a", "c"}},
        {"ab{2}c", {"a", "c"}},
        {"ab+c", {"ab", "c"}},
        {"ab+?c", {"ab", "c"}},
        {"x(abc)?y", {"x", "y"}},
        {"a(?:b|c)d", {"a", "d"}},
        {"a|b", {}},
        {"[ab]c\\d+d", {"c", "d"}},
        {"[]a]b[\\]x]c", {"b", "c"}},
        {"^a.b$", {"a", "b"}},
        {".+?", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sites::RequiredLiterals(c.pattern), c.literals) << c.pattern;
    }
}

// From offset 2, "xaybz" has no 'a' left, so the literals cannot all be found.
TEST(MayMatchFrom, LiteralsInOrderFromStart) {
    const struct {
        const char* text;
        size_t start;
        Literals literals;
        bool may;
    } cases[] = {
        {"xaybz", 0, {"a", "b"}, true},
        {"xaybz", 0, {"b", "a"}, false},
        {"xaybz", 2, {"a", "b"}, false},
        {"abab", 0, {"ab", "ab"}, true},
        {"aba", 0, {"ab", "ab"}, false},  // the texts do not overlap
        {"", 0, {}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sites::MayMatchFrom(c.text, c.start, c.literals), c.may) << c.text << " " << c.start;
    }
}

}  // namespace
