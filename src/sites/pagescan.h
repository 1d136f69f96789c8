#pragma once

#include <boost/regex.hpp>
#include <string>
#include <vector>

namespace sites {

// A pattern an adapter scans pages with, and its name there.
struct NamedPattern {
    const char* name;
    const boost::regex* pattern;
};

// The groups of one match: [0] is the whole match, [n] group n ("" when it took no part).
using MatchGroups = std::vector<std::string>;

// Every non-overlapping match of pattern in text, left to right, each search starting
// where the previous match ended. When the engine gives up on the page (its complexity or
// memory limit), the page counts as one without matches: the result is empty.
std::vector<MatchGroups> ScanPage(const std::string& text, const boost::regex& pattern);

// Group 1 of the first match from the start of text; "" when nothing matches or the
// engine gives up.
std::string FindFirstGroup(const std::string& text, const boost::regex& pattern);

// The page at address as GBK text; converted from UTF-8 for the sites that send it.
std::string FetchPage(const std::string& address, bool fromUtf8);

// The keyword (GBK) percent-encoded as UTF-8, for the sites whose queries take UTF-8.
std::string EncodeKeywordAsUtf8(const std::string& keyword);

// A pattern or text written in UTF-8 in the source, as the GBK bytes the pages hold.
boost::regex GbkPattern(const char* utf8);

// printf into a string; the formats are the adapters' own constants.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace sites
