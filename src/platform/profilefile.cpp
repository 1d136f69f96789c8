/*
 * Reads a settings file into lines for the profile functions. ReadSmallFile fetches the bytes
 * under kMaxProfileBytes, and any state other than Read comes back with no lines. A UTF-16 file
 * with its byte-order mark goes through Utf16ToUtf8 and then Utf8ToGbk. A UTF-8 mark is only
 * dropped. SplitLines then cuts the text at '\n'.
 */
#include "platform/profilefile.h"

#include "platform/codepage.h"

#include <cstdint>

namespace platform {
namespace {

// Picks 1 to 4 bytes by the range of the code point; for example U+00E9 gives 0xC0|(0xE9>>6) =
// 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
void AppendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// A last line without '\n' is kept, a text ending in '\n' adds no empty line, and empty lines
// inside are kept: "a\r\n\nb\n" gives {"a", "", "b"}.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

}  // namespace

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    auto unit = [&](std::size_t i) -> std::uint32_t {
        // For little-endian the high byte of the pair is the second one.
        auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
        return static_cast<std::uint32_t>(hi << 8 | lo);
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t first = unit(i);
        // A pair needs the whole second unit in the text: D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600.
        if (first >= 0xD800 && first < 0xDC00 && i + 3 < bytes.size()) {
            std::uint32_t second = unit(i + 2);
            if (second >= 0xDC00 && second < 0xE000) {
                AppendUtf8(out, 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
                // With the loop's own step of 2, this skips both units of the pair.
                i += 2;
                continue;
            }
        }
        AppendUtf8(out, first >= 0xD800 && first < 0xE000 ? 0xFFFD : first);
    }
    return out;
}

ProfileFile ReadProfileFile(std::string_view file) {
    ProfileFile result;
    std::string bytes;
    result.state = ReadSmallFile(file, kMaxProfileBytes, bytes);
    if (result.state != SmallFileState::Read) {
        return result;
    }
    std::string_view text = bytes;
    std::string converted;
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
        // FE FF at the start means big-endian, and the two mark bytes are not converted.
        converted = Utf8ToGbk(Utf16ToUtf8(text.substr(2), text[0] == '\xFE'));
        text = converted;
    } else if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    result.lines = SplitLines(text);
    return result;
}

}  // namespace platform
