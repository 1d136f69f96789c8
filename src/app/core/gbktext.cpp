/*
 * String helpers that step through GBK text one whole character at a time using CharLength, so no
 * match and no case change starts on a trail byte.
 */
#include "app/core/gbktext.h"

namespace app {

std::size_t FindText(const std::string& text, std::string_view what, std::size_t from) {
    if (what.empty()) {
        return std::string::npos;
    }
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Scanning starts at 0 even when from is larger, so boundaries stay aligned; a from that
        // falls on a trail byte matches at the next character.
        if (pos >= from && text.compare(pos, what.size(), what) == 0) {
            return pos;
        }
        pos += CharLength(text, pos);
    }
    return std::string::npos;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t pos = 0;
    while ((pos = FindText(text, from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Skipping past the inserted text stops it from being rescanned. An empty from finds
        // nothing, so the loop cannot spin.
        pos += to.size();
    }
}

std::string AsciiLower(const std::string& text) {
    std::string out = text;
    for (std::size_t pos = 0; pos < out.size(); pos += CharLength(out, pos)) {
        if (out[pos] >= 'A' && out[pos] <= 'Z') {
            out[pos] = static_cast<char>(out[pos] - 'A' + 'a');
        }
    }
    return out;
}

std::string Field(const std::string& text, char separator, std::size_t index) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        std::size_t next = text.find(separator, start);
        if (next == std::string::npos) {
            return "";
        }
        start = next + 1;
    }
    std::size_t end = text.find(separator, start);
    // Field("a/b/c", '/', 1) gives "b", index 2 gives "c", and index 3 runs out of separators and
    // gives "".
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace app
