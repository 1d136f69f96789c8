/*
 * Converts between the program's GBK paths with backslashes and native UTF-8 filesystem paths
 * through the code-page conversion functions.
 */
#include "platform/paths.h"

#include <algorithm>

#include "platform/codepage.h"

namespace platform {

std::filesystem::path NativePath(std::string_view gbkPath) {
    std::string utf8 = GbkToUtf8(gbkPath);
    std::replace(utf8.begin(), utf8.end(), '\\', '/');
    return std::filesystem::path(utf8);
}

std::string PathToGbk(const std::filesystem::path& path) { return Utf8ToGbk(path.string()); }

}  // namespace platform
