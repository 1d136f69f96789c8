#pragma once

#include <string>

namespace app {

// Undoes the percent-escapes a browser puts into a link it hands over. Each run of
// adjacent escapes is read as UTF-8 text and converted to the working code page when its
// bytes are valid UTF-8; otherwise its bytes are taken as they are (a GBK page's own
// encoding). Text without escapes is returned unchanged. An escape that is not one ("%G1",
// a '%' without two hexadecimal digits after it) stays as written, and so does "%00": a
// NUL would end the text for every C string reader behind it.
std::string DecodeLinkEscapes(const std::string& text);

// True when bytes form valid UTF-8: shortest forms only, no surrogates, at most U+10FFFF.
bool IsValidUtf8(const std::string& bytes);

}  // namespace app
