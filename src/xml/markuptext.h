#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Byte-level helpers shared by the parser, the attribute scan and the entity functions.
// Every walk steps over a GBK double-byte character as one unit, so a trail byte is never
// taken for a markup character.
namespace markup_text {

inline bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

inline bool IsWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Bytes of the character at text[i]: 2 for a lead byte with a trail byte after it, else 1.
// A lead byte that ends the text or stands before a zero byte is a character by itself.
inline std::size_t CharLength(std::string_view text, std::size_t i) {
    if (IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() && text[i + 1] != '\0')
        return 2;
    return 1;
}

// A set of bytes to stop at, looked up in one step.
class ByteSet {
public:
    constexpr explicit ByteSet(std::string_view bytes) {
        for (char c : bytes) m_members[static_cast<unsigned char>(c)] = true;
    }
    constexpr bool Has(char c) const { return m_members[static_cast<unsigned char>(c)]; }

private:
    std::array<bool, 256> m_members{};
};

// First offset from i holding a byte of `stops` (text.size() when none), stepping over
// double-byte characters.
inline std::size_t RunTo(std::string_view text, std::size_t i, const ByteSet& stops) {
    const std::size_t size = text.size();
    while (i < size && !stops.Has(text[i])) i += static_cast<unsigned char>(text[i]) < 0x81 ? 1 : CharLength(text, i);
    return i;
}

// First offset in [begin, end) holding a byte at or above 0x80 (end when none), eight
// bytes at a time: below it every byte is a character by itself.
inline std::size_t FirstHighByte(std::string_view text, std::size_t begin, std::size_t end) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::size_t i = begin;
    for (; i + 8 <= end; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof word);
        if (word & kHighBits) break;
    }
    while (i < end && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    return i;
}

// First offset from i that is not whitespace (text.size() when none).
std::size_t SkipWhitespace(std::string_view text, std::size_t i);

// True when the name token (a whole element or attribute name read from the text) matches
// the wanted name: the wanted name begins with the token and ends there or goes on with one
// of " =/[]".
// Inline: every attribute read compares names.
inline bool NameMatches(std::string_view token, std::string_view wanted) {
    if (token.empty() || wanted.size() < token.size() || wanted.compare(0, token.size(), token) != 0)
        return false;
    if (wanted.size() == token.size()) return true;
    const char next = wanted[token.size()];
    return next == ' ' || next == '=' || next == '/' || next == '[' || next == ']';
}

// True when name can be written as an element or attribute name and read back as the same
// name: it begins like a tag name, holds no markup byte or whitespace, and does not end in
// a lead byte without its trail byte.
bool IsWritableName(std::string_view name);

// The element name in a start tag that begins with '<': leading whitespace skipped, then
// up to the first of " \t\n\r<>=\\/?!" (a single such byte when it comes first).
std::string_view ElementName(std::string_view startTag);

}  // namespace markup_text
