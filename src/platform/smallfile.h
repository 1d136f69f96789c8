#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

enum class SmallFileState {
    Missing,  // no such file
    Read,
    Refused,  // there, but larger than the limit, not a regular file, or unreadable
};

// The whole file at path (a program path) into bytes, when it is a regular file of at most
// limit bytes. A named pipe or device in the file's place is refused without waiting.
SmallFileState ReadSmallFile(std::string_view path, std::size_t limit, std::string& bytes);

}  // namespace platform
