#include "sites/resultpath.h"

#include "platform/codepage.h"
#include "sites/pagescan.h"

#include <cstdint>
#include <cstdio>

namespace {

bool IsSeparator(char byte) { return byte == '\\' || byte == '/'; }

// The file system takes names of up to 255 bytes (UTF-8 on disk, where a GBK character
// takes three).
constexpr std::size_t kMaxNameBytes = 255;
// What an overlong name keeps of its start: with the mark and the page's tail it stays
// well inside the limit.
constexpr std::size_t kKeptNameBytes = 200;

std::size_t NativeBytes(const std::string& gbk) { return platform::GbkToUtf8(gbk).size(); }

// 64-bit FNV-1a: the same text gives the same name in every run, so a stored page is found.
std::string NameHash(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : text) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

// A name too long for the file system keeps its start (whole characters only), then "~"
// and a hash of the whole name, then tail (the page and ".xml" of the file's name).
std::string FittedName(const std::string& name, const std::string& tail) {
    if (NativeBytes(name + tail) <= kMaxNameBytes) return name + tail;
    std::string kept;
    for (std::size_t i = 0; i < name.size();) {
        std::size_t length = platform::IsGbkLeadByte(static_cast<unsigned char>(name[i])) && i + 1 < name.size() ? 2 : 1;
        std::string next = kept + name.substr(i, length);
        if (NativeBytes(next) > kKeptNameBytes) break;
        kept = std::move(next);
        i += length;
    }
    return kept + "~" + NameHash(name) + tail;
}

// Replaces every ".." segment of a relative GBK path by "%2E%2E" and shortens every
// segment the file system could not take. A GBK trail byte may be 0x5C and is then part
// of a character, not a separator. tail ends the last segment and is never cut.
std::string SafeSegments(const std::string& path, const std::string& tail) {
    std::string result;
    std::string segment;
    auto flush = [&](const std::string& segmentTail) {
        result += segment == ".." && segmentTail.empty() ? "%2E%2E" : FittedName(segment, segmentTail);
        segment.clear();
    };
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char byte = path[i];
        if (platform::IsGbkLeadByte(static_cast<unsigned char>(byte)) && i + 1 < path.size()) {
            segment += byte;
            segment += path[++i];
        } else if (IsSeparator(byte)) {
            flush("");
            result += byte;
        } else {
            segment += byte;
        }
    }
    flush(tail);
    return result;
}

}  // namespace

std::string ResultFilePath(const std::string& cacheDir, const std::string& source, const std::string& type,
                           const std::string& keyword, int page) {
    const std::string relative = sites::Format("%s\\%s\\%s", source.c_str(), type.c_str(), keyword.c_str());
    return cacheDir + "xml\\" + SafeSegments(relative, sites::Format("%d.xml", page));
}
