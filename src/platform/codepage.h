#pragma once

#include <string>
#include <string_view>

namespace platform {

// GBK (the working code page) -> UTF-8. Bytes that are not GBK become '?'.
std::string GbkToUtf8(std::string_view gbk);

// UTF-8 -> GBK. Characters GBK cannot hold, and invalid UTF-8, become '?' (the code
// page's default character).
std::string Utf8ToGbk(std::string_view utf8);

// True when byte is a GBK lead byte (0x81-0xFE): it and the next byte form one character.
inline bool IsGbkLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

}  // namespace platform
