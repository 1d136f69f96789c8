/*
 * Builds the video page's query by base64-encoding the object, prepending 33 'x' fillers and 'y',
 * encoding again and prefixing '!'.
 */
#include "support/videopagequery.h"

#include <algorithm>

namespace murvex::test {

std::string Base64(const std::string& bytes) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        unsigned value = 0;
        for (size_t k = 0; k < 3; ++k) {
            // Packs up to three bytes into 24 bits, zero-filling past the end.
            value = value << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0);
        }
        for (size_t k = 0; k < 4; ++k) {
            // Emits n+1 characters, then '=': one byte "M" gives "TQ==".
            out += k <= n ? kAlphabet[(value >> (18 - 6 * k)) & 63] : '=';
        }
    }
    return out;
}

std::string VideoPageQuery(const std::string& object) {
    return "!" + Base64(std::string(33, 'x') + "y" + Base64(object));
}

}  // namespace murvex::test
