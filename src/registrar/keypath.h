#pragma once

#include "platform/registry.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace registrar {

// The registrar's registry helpers. Paths are GBK with backslashes between key names.

// Creates (or opens) every key along path, parents first; the last key is handed back
// in lastKey when given. False for an empty path or at the first key that cannot be made.
bool CreateKeyPath(const platform::RegKey& root, std::string_view path, platform::RegKey* lastKey = nullptr);

// Creates or opens root\subKey (class "duDozuZed" when new) and sets one value; data is
// stored as given, so a text value carries its terminating NUL.
bool WriteStringValue(const platform::RegKey& root, std::string_view subKey, std::string_view valueName,
                      std::uint32_t type, std::string_view data);

// Deletes root\path with everything below it, however deep, taking the names below as
// data (a name holding a backslash is no path). False when the key does not exist, and
// when a key cannot be deleted: the deletion then stops there.
bool DeleteKeyTree(const platform::RegKey& root, std::string_view path);

struct KeyPathParts {
    std::string parent;
    std::string leaf;
    bool operator==(const KeyPathParts&) const = default;
};

// Trailing backslashes removed, then split at the last backslash; without one the whole
// text is the leaf. A GBK trail byte 0x5C is not a backslash.
KeyPathParts SplitKeyPath(std::string_view path);

// Deletes root\parent\leaf (an empty parent means root itself).
bool DeleteSubKey(const platform::RegKey& root, std::string_view parent, std::string_view leaf);

}  // namespace registrar
