#pragma once

#include <string>
#include <string_view>

// Text helpers for GBK strings: a match never starts on the trail byte of a double-byte
// character (a trail byte can look like 'a', 'A' or '\'), and ASCII changes leave those
// characters alone.
namespace app {

// Position of the first what in text at or after from, on a character boundary; npos if none.
std::size_t FindText(const std::string& text, std::string_view what, std::size_t from = 0);

// Replaces every occurrence of from in text, left to right, never rescanning inserted text.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

// ASCII letters to lower case; double-byte characters unchanged.
std::string AsciiLower(const std::string& text);

// Piece k (from 0) of text cut at every separator; the empty text for a missing piece.
// The separator must be a byte no GBK trail byte takes (such as '/').
std::string Field(const std::string& text, char separator, std::size_t index);

// Length of the character starting at text[pos]: 2 for a GBK lead byte with a byte after it.
inline std::size_t CharLength(const std::string& text, std::size_t pos) {
    unsigned char byte = static_cast<unsigned char>(text[pos]);
    return (byte >= 0x81 && byte <= 0xFE && pos + 1 < text.size()) ? 2 : 1;
}

}  // namespace app
