#pragma once

// Broken versions of a good file, as a program folder can come to hold them: cut off by a
// crash or a full disk, overwritten with junk, grown huge, nested without end, or saved in
// another encoding by an editor.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sweep {

enum class Damage {
    Truncated,        // the good text cut in the middle of its last element
    Garbage,          // 4 KiB of noise with zero bytes in it
    HugeSparse,       // the good text, then zero bytes up to 300 MiB (a sparse file)
    DeepNesting,      // the good text's start, then 1,000,000 nested open elements
    Utf16,            // the good text widened to UTF-16LE with its byte-order mark
    Utf8Bom,          // a UTF-8 byte-order mark before the good text
    InvalidMultibyte, // lone GBK lead bytes and broken UTF-8 sequences in the text
};

struct DamageCase {
    Damage damage;
    const char* name;
};

// Every kind of damage, for table-driven tests.
const std::vector<DamageCase>& AllDamage();

// Writes good damaged in this way to path, creating the folders.
void WriteDamaged(const std::filesystem::path& path, const std::string& good, Damage damage);

// Size of the HugeSparse file.
inline constexpr std::uintmax_t kHugeFileBytes = 300ull << 20;

}  // namespace sweep
