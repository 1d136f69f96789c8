#include "platform/codepage.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace platform {
namespace {

// One converter per direction and thread: opening one costs far more than converting a
// tree label, and a converter must not be shared between threads.
class Converter {
public:
    Converter(const char* from, const char* to) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (Ok()) {
            iconv_close(m_cd);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    // The converter in its initial shift state.
    iconv_t Reset() {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        return m_cd;
    }

private:
    iconv_t m_cd;
};

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Converts with iconv; a byte sequence that cannot be converted (invalid in the source,
// or without a counterpart in the target) becomes one '?' and conversion goes on after
// the smallest unit that failed: one byte, or one whole character for GBK lead bytes.
std::string Convert(std::string_view in, Converter& converter, bool fromGbk) {
    // Both encodings keep ASCII as it is.
    if (IsAscii(in) || !converter.Ok()) {
        return std::string(in);
    }
    iconv_t cd = converter.Reset();
    std::string out;
    out.reserve(in.size() * 3 / 2 + 8);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[4096];
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, sizeof buffer - dstLeft);
        if (rc != static_cast<size_t>(-1)) {
            continue;
        }
        if (errno == E2BIG) {
            continue;
        }
        if (errno == EINVAL) {
            // The text ends in the middle of a character: that character is one '?'.
            out.push_back('?');
            break;
        }
        // EILSEQ: skip the offending unit and mark it.
        size_t skip = 1;
        if (fromGbk) {
            if (IsGbkLeadByte(static_cast<unsigned char>(*src)) && srcLeft >= 2) {
                skip = 2;
            }
        } else {
            // Skip the whole UTF-8 character when it is well formed but unmappable.
            unsigned char lead = static_cast<unsigned char>(*src);
            size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            bool whole = len <= srcLeft;
            for (size_t i = 1; whole && i < len; ++i) {
                whole = (static_cast<unsigned char>(src[i]) & 0xC0) == 0x80;
            }
            skip = whole ? len : 1;
        }
        out.push_back('?');
        src += skip;
        srcLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
    thread_local Converter converter("GBK", "UTF-8");
    return Convert(gbk, converter, true);
}

std::string Utf8ToGbk(std::string_view utf8) {
    thread_local Converter converter("UTF-8", "GBK");
    return Convert(utf8, converter, false);
}

}  // namespace platform
