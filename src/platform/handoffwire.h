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

// How many bytes the request whose first bytes are begun takes in all (more may be asked
// for once they are there); 0 for one the listener refuses: an unknown kind or an
// oversized record.
inline std::size_t RequestSize(std::string_view begun) {
    constexpr std::size_t kWord = 4;
    if (begun.size() < kWord) {
        return kWord;
    }
    auto word = [&](std::size_t at) {
        return ReadU32(reinterpret_cast<const unsigned char*>(begun.data()) + at);
    };
    std::uint32_t kind = word(0);
    if (kind == kRestoreAndRaise) {
        return kWord;
    }
    if (kind != kRecord) {
        return 0;
    }
    if (begun.size() < 3 * kWord) {
        return 3 * kWord;
    }
    std::uint32_t count = word(2 * kWord);
    return count > kMaxRecordBytes ? 0 : 3 * kWord + count;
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
