#include "sites/pagescan.h"

#include <cstdarg>
#include <cstdio>
#include <stdexcept>

#include "platform/codepage.h"
#include "sites/lwbase.h"
#include "sites/requiredtext.h"

namespace sites {

namespace {

MatchGroups GroupsOf(const boost::smatch& match) {
    MatchGroups groups;
    groups.reserve(match.size());
    for (const auto& group : match) {
        groups.push_back(group.matched ? group.str() : std::string());
    }
    return groups;
}

}  // namespace

std::vector<MatchGroups> ScanPage(const std::string& text, const boost::regex& pattern) {
    std::vector<MatchGroups> matches;
    // A page where what the pattern needs is missing would let its lazy parts run to the
    // end of the page from every place a match could begin; the texts it requires show
    // at once that no match is left.
    const std::vector<std::string> required = RequiredLiterals(pattern.str());
    try {
        auto start = text.cbegin();
        boost::smatch match;
        while (start != text.cend() &&
               MayMatchFrom(text, static_cast<size_t>(start - text.cbegin()), required) &&
               boost::regex_search(start, text.cend(), match, pattern)) {
            matches.push_back(GroupsOf(match));
            // None of the site patterns can match nothing; step on anyway so a pattern that
            // does can never hold the scan in one place.
            start = match[0].second != start ? match[0].second : start + 1;
        }
    } catch (const std::runtime_error&) {
        // boost::regex_error: complexity or memory limit reached on this page.
        matches.clear();
    }
    return matches;
}

std::string FindFirstGroup(const std::string& text, const boost::regex& pattern) {
    if (!MayMatchFrom(text, 0, RequiredLiterals(pattern.str()))) {
        return {};
    }
    try {
        boost::smatch match;
        if (boost::regex_search(text, match, pattern) && match.size() > 1 && match[1].matched) {
            return match[1].str();
        }
    } catch (const std::runtime_error&) {
    }
    return {};
}

std::string FetchPage(const std::string& address, bool fromUtf8) {
    std::string text = FetchPageText(address);
    if (fromUtf8) {
        Utf8ToAnsi(text);
    }
    return text;
}

std::string EncodeKeywordAsUtf8(const std::string& keyword) {
    std::string utf8 = keyword;
    AnsiToUtf8(utf8);
    return UrlEncode(utf8);
}

boost::regex GbkPattern(const char* utf8) { return boost::regex(platform::Utf8ToGbk(utf8)); }

std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list probe;
    va_copy(probe, args);
    const int length = std::vsnprintf(nullptr, 0, format, probe);
    va_end(probe);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<size_t>(length));
    }
    va_end(args);
    return text;
}

}  // namespace sites
