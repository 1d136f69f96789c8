/*
 * Parses and trims server reply texts: the leading digits as an int that saturates, the blanks
 * around a reply, and a digits-only test. Blank means only the six ASCII whitespace characters.
 */
#include "nav/navnumber.h"

#include <algorithm>
#include <climits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

int LeadingNumber(std::string_view text) {
    long long value = 0;
    for (char c : text) {
        // Parsing stops at the first non-digit, so "12ab" gives 12 and "-5" gives 0.
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        // value is a long long checked after each digit, so it cannot overflow before the cap:
        // "99999999999" returns INT_MAX.
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

int ReplyNumber(std::string_view reply) {
    std::size_t first = 0;
    while (first < reply.size() && IsBlank(reply[first])) ++first;
    return LeadingNumber(reply.substr(first));
}

std::string TrimReply(std::string_view reply) {
    std::size_t first = 0;
    std::size_t last = reply.size();
    while (first < last && IsBlank(reply[first])) ++first;
    while (last > first && IsBlank(reply[last - 1])) --last;
    return std::string(reply.substr(first, last - first));
}

bool IsDecimalNumber(std::string_view text) {
    // An empty text does not count as a number.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
