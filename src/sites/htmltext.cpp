#include "sites/htmltext.h"

#include "platform/codepage.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace sites {
namespace {

struct NamedReference {
    std::string_view name;
    const char* text;
};

// The references title text meets on the sites' pages. A no-break space has no GBK form:
// it reads as a plain space.
constexpr NamedReference kNamed[] = {
    {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "},
};

constexpr std::uint32_t kLastCodePoint = 0x10FFFF;

bool IsCharacter(std::uint32_t c) {
    const bool control = c < 0x20 && c != '\t' && c != '\n' && c != '\r';
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    return c != 0 && !control && !surrogate && c <= kLastCodePoint;
}

std::string Utf8Of(std::uint32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

int DigitValue(char c, int base) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (base == 16 && c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (base == 16 && c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The GBK text of a numeric reference's body ("#233", "#x4E2D"), or nothing.
std::optional<std::string> NumericCharacter(std::string_view body) {
    int base = 10;
    body.remove_prefix(1);  // '#'
    if (!body.empty() && (body.front() == 'x' || body.front() == 'X')) {
        base = 16;
        body.remove_prefix(1);
    }
    if (body.empty()) {
        return std::nullopt;
    }
    std::uint32_t code = 0;
    for (char c : body) {
        const int digit = DigitValue(c, base);
        if (digit < 0) {
            return std::nullopt;
        }
        code = code * base + digit;
        if (code > kLastCodePoint) {
            return std::nullopt;  // also keeps the sum from overflowing
        }
    }
    if (!IsCharacter(code)) {
        return std::nullopt;
    }
    std::string gbk = platform::Utf8ToGbk(Utf8Of(code));
    if (gbk == "?" && code != '?') {
        return std::nullopt;  // GBK has no such character
    }
    return gbk;
}

std::optional<std::string> ReferencedText(std::string_view body) {
    if (!body.empty() && body.front() == '#') {
        return NumericCharacter(body);
    }
    for (const NamedReference& named : kNamed) {
        if (body == named.name) {
            return std::string(named.text);
        }
    }
    return std::nullopt;
}

// Longer than any reference worth decoding: "#x10FFFF" with room for leading zeros.
constexpr std::size_t kLongestBody = 16;

}  // namespace

std::string DecodeHtmlEntities(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        // '&' is never the second byte of a GBK character, so the scan may go byte by byte.
        const std::size_t amp = text.find('&', at);
        if (amp == std::string::npos) {
            break;
        }
        out.append(text, at, amp - at);
        const std::size_t semicolon = text.find(';', amp + 1);
        std::optional<std::string> decoded;
        if (semicolon != std::string::npos && semicolon - amp - 1 <= kLongestBody) {
            decoded = ReferencedText(std::string_view(text).substr(amp + 1, semicolon - amp - 1));
        }
        if (decoded) {
            out += *decoded;
            at = semicolon + 1;
        } else {
            out += '&';
            at = amp + 1;
        }
    }
    out.append(text, at, std::string::npos);
    return out;
}

}  // namespace sites
