// Character and entity references: what text becomes inside markup and back.
#include "xml/markup.h"

#include "xml/markuptext.h"

using markup_text::CharLength;
using markup_text::IsLeadByte;

namespace {

int DigitValue(char c, bool hex) {
    if (c >= '0' && c <= '9') return c - '0';
    if (hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "&#65;" or "&#x41;" at text[i]: the byte it stands for and the reference's length, or 0
// when it stands for no byte (zero, above 255, no ';' within reach).
std::size_t CharacterReference(std::string_view text, std::size_t i, char& byte) {
    bool hex = i + 2 < text.size() && text[i + 2] == 'x';
    std::size_t digits = i + (hex ? 3 : 2);
    if (digits >= text.size()) return 0;
    std::size_t semicolon = text.substr(digits, 7).find(';');
    if (semicolon == std::string_view::npos) return 0;
    semicolon += digits;
    unsigned value = 0;
    for (std::size_t k = digits; k < semicolon; ++k) {
        int digit = DigitValue(text[k], hex);
        if (digit < 0) break;
        value = value * (hex ? 16 : 10) + static_cast<unsigned>(digit);
    }
    value &= 0xFFFF;
    if (value == 0 || value > 0xFF) return 0;
    byte = static_cast<char>(value);
    return semicolon + 1 - i;
}

}  // namespace

std::string CMarkup::EncodeEntities(std::string_view text, int flags) {
    // Text from the program is a C string: it ends at a zero byte, which the document could
    // not hold anyway (the parser stops there).
    text = text.substr(0, text.find('\0'));
    std::string encoded;
    encoded.reserve(text.size() + text.size() / 10 + 7);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = CharLength(text, i);
        char c = text[i];
        if (n == 1 && IsLeadByte(static_cast<unsigned char>(c))) {
            // A lead byte cut from its trail byte would take the next markup byte (a closing
            // quote) as its trail on the next parse; a reference keeps it a byte of its own.
            encoded += "&#" + std::to_string(static_cast<unsigned char>(c)) + ";";
        } else if (n == 2) {
            encoded.append(text, i, 2);
        } else if (c == '<') {
            encoded += "&lt;";
        } else if (c == '&') {
            encoded += "&amp;";
        } else if (c == '>') {
            encoded += "&gt;";
        } else if (c == '\'' && (flags & MNF_ESCAPEQUOTES)) {
            encoded += "&apos;";
        } else if (c == '"' && (flags & MNF_ESCAPEQUOTES)) {
            encoded += "&quot;";
        } else {
            encoded += c;
        }
        i += n;
    }
    return encoded;
}

std::string CMarkup::DecodeEntities(std::string_view text) {
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"lt;", '<'}, {"amp;", '&'}, {"gt;", '>'}, {"apos;", '\''}, {"quot;", '"'},
    };
    if (text.find('&') == std::string_view::npos)
        return std::string(text);  // nothing to decode: every character is copied
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '&') {
            std::size_t n = CharLength(text, i);
            decoded.append(text, i, n);
            i += n;
            continue;
        }
        std::size_t length = 0;
        char byte = '&';
        if (i + 1 < text.size() && text[i + 1] == '#') {
            length = CharacterReference(text, i, byte);
        } else {
            for (const auto& [name, replacement] : kNamed) {
                if (text.compare(i + 1, name.size(), name) == 0) {
                    length = name.size() + 1;
                    byte = replacement;
                    break;
                }
            }
        }
        decoded += byte;
        i += length == 0 ? 1 : length;
    }
    return decoded;
}
