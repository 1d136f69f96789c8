#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The settings-file functions with the semantics of private-profile INI files. The file
// is a program path (GBK, backslashes allowed); nothing is cached between calls. How the
// file is read (size limit, byte-order marks, UTF-16) is in platform/profilefile.h.

// The value, cut to its first 259 bytes and without surrounding blanks; defaultValue
// when the file, the section or the key is missing.
std::string ReadProfileText(std::string_view section, std::string_view key,
                            std::string_view defaultValue, std::string_view file);

// The value's leading decimal number; defaultValue when the key is missing; 0 for a
// value that does not begin with a number, and for a negative one.
int ReadProfileInt(std::string_view section, std::string_view key, int defaultValue,
                   std::string_view file);

// Creates file, section and key as needed and replaces the value; std::nullopt deletes
// the key. False when the file cannot be written, and when it is there but cannot be read
// as a settings file (too large, not a regular file), or would grow past the size limit:
// it is then left as it is.
bool WriteProfileText(std::string_view section, std::string_view key,
                      std::optional<std::string_view> value, std::string_view file);

}  // namespace platform
