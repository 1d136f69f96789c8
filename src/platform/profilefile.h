#pragma once

#include "platform/smallfile.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A settings file is a few hundred bytes; one past this size is no settings file, and
// reading it at every settings access would hold the program for seconds.
inline constexpr std::size_t kMaxProfileBytes = 1024 * 1024;

// Missing: reads give defaults, a write creates the file. Refused (too large, not a regular
// file, unreadable): reads give defaults, writes leave it alone.
struct ProfileFile {
    SmallFileState state = SmallFileState::Missing;
    std::vector<std::string> lines;  // GBK, without line ends
};

// The settings file at file (a program path) as lines. A UTF-8 byte-order mark is dropped
// and a UTF-16 file (with its byte-order mark, as an editor saves it) is taken as the text
// it holds, in GBK, so its keys are found and a write keeps them.
ProfileFile ReadProfileFile(std::string_view file);

// Text of UTF-16 code units (little- or big-endian) -> UTF-8; a broken surrogate becomes
// U+FFFD and an odd last byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);

}  // namespace platform
