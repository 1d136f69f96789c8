/*
 * Decodes percent escapes in a link. Each run of consecutive escapes is gathered as bytes and
 * converted from UTF-8 to GBK when the run is valid UTF-8; otherwise the run is kept as raw bytes.
 * Text that is not an escape is copied through unchanged.
 */
#include "app/core/linkescapes.h"

#include "platform/codepage.h"

namespace app {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The byte of the escape at text[pos], or -1 when there is none to decode there.
int EscapedByte(const std::string& text, std::size_t pos) {
    // An escape needs two hex digits after the '%', and text[pos + 2] must be within the text.
    if (text[pos] != '%' || pos + 2 >= text.size()) {
        return -1;
    }
    int high = HexValue(text[pos + 1]);
    int low = HexValue(text[pos + 2]);
    if (high < 0 || low < 0) {
        return -1;
    }
    int byte = high * 16 + low;
    // "%00" does not count as an escape, so it is copied through as the three characters.
    return byte == 0 ? -1 : byte;
}

}  // namespace

bool IsValidUtf8(const std::string& bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        unsigned char lead = static_cast<unsigned char>(bytes[pos]);
        std::size_t length = 0;
        char32_t code = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            ++pos;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (pos + length > bytes.size()) {
            return false;
        }
        for (std::size_t i = 1; i < length; ++i) {
            unsigned char next = static_cast<unsigned char>(bytes[pos + i]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms are rejected (C0 80 decodes to 0, below 0x80), as are values above
        // 0x10FFFF and surrogates. Leads 0x80 to 0xBF and from 0xF8 up already failed above.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        pos += length;
    }
    return true;
}

std::string DecodeLinkEscapes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (EscapedByte(text, pos) < 0) {
            out += text[pos++];
            continue;
        }
        std::string run;
        // The run stops at the first position with no valid escape, so "%41%42b" gathers "AB" and
        // then copies 'b' as text.
        for (int byte; pos < text.size() && (byte = EscapedByte(text, pos)) >= 0; pos += 3) {
            run += static_cast<char>(byte);
        }
        // A run that is not valid UTF-8 is added byte for byte without conversion.
        out += IsValidUtf8(run) ? platform::Utf8ToGbk(run) : run;
    }
    return out;
}

}  // namespace app
