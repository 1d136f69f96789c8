#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// A path as the program builds it (GBK bytes, backslashes as separators) -> the native
// path. Converts to UTF-8 first, then maps '\' to '/', so a GBK trail byte 0x5C is never
// taken for a separator.
std::filesystem::path NativePath(std::string_view gbkPath);

// A native path -> GBK bytes as the program keeps paths.
std::string PathToGbk(const std::filesystem::path& path);

}  // namespace platform
