#include "sites/resultpath.h"

#include "platform/codepage.h"
#include "sites/pagescan.h"

namespace {

bool IsSeparator(char byte) { return byte == '\\' || byte == '/'; }

// Replaces every ".." segment of a relative GBK path by "%2E%2E". A GBK trail byte may be
// 0x5C and is then part of a character, not a separator.
std::string NeutraliseParentSegments(const std::string& path) {
    std::string result;
    std::string segment;
    auto flush = [&] {
        result += segment == ".." ? "%2E%2E" : segment;
        segment.clear();
    };
    for (size_t i = 0; i < path.size(); ++i) {
        const char byte = path[i];
        if (platform::IsGbkLeadByte(static_cast<unsigned char>(byte)) && i + 1 < path.size()) {
            segment += byte;
            segment += path[++i];
        } else if (IsSeparator(byte)) {
            flush();
            result += byte;
        } else {
            segment += byte;
        }
    }
    flush();
    return result;
}

}  // namespace

std::string ResultFilePath(const std::string& programDir, const std::string& source, const std::string& type,
                           const std::string& keyword, int page) {
    const std::string relative =
        sites::Format("%s\\%s\\%s%d.xml", source.c_str(), type.c_str(), keyword.c_str(), page);
    return programDir + "xml\\" + NeutraliseParentSegments(relative);
}
