#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::handoffwire {

// What travels on the hand-off socket. Each request is a 32-bit little-endian kind; a
// record request goes on with its tag, its byte count and the bytes. The listener answers
// each request with one byte, kHandled, once the owner has handled it.
inline constexpr std::uint32_t kRestoreAndRaise = 1;
inline constexpr std::uint32_t kRecord = 2;
inline constexpr char kHandled = 1;

// A longer record is refused: a command line is never that long, and the listener must not
// be made to hold arbitrary amounts of memory.
inline constexpr std::uint32_t kMaxRecordBytes = 64 * 1024;

inline void AppendU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

inline std::uint32_t ReadU32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

inline std::string RestoreAndRaiseRequest() {
    std::string out;
    AppendU32(out, kRestoreAndRaise);
    return out;
}

inline std::string RecordRequest(std::uint32_t tag, std::string_view data) {
    std::string out;
    AppendU32(out, kRecord);
    AppendU32(out, tag);
    AppendU32(out, static_cast<std::uint32_t>(data.size()));
    out.append(data);
    return out;
}

}  // namespace platform::handoffwire
