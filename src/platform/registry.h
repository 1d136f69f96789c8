#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The registry keys under HKEY_CLASSES_ROOT, kept in a store on disk: in
// $MURVEX_REGISTRY_DIR when set, else $XDG_CONFIG_HOME/murvex/registry (~/.config when
// XDG_CONFIG_HOME is unset). Every call reads the store afresh, so changes made by another
// process are seen at once; every change is written whole before the call returns.
// Key names and sub-key paths are GBK bytes with backslashes between names; names compare
// without regard to the case of ASCII letters.

// Value types, with the registry's numbers.
inline constexpr std::uint32_t kRegNone = 0;
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;

enum class RegResult {
    Ok,
    NotFound,         // the key or value does not exist (or the key was deleted meanwhile)
    NoMoreItems,      // an enumeration index past the last sub-key
    AccessDenied,     // the key refuses deletion, or still has sub-keys
    InvalidArgument,  // a malformed path or name, or a closed key
    StoreFailed,      // the store cannot be read or written
};

// An open key: which key it names. Holds no resource, so copying or dropping one is safe;
// a key deleted by someone else makes later calls on it answer NotFound.
class RegKey {
public:
    RegKey() = default;
    static RegKey ClassesRoot();

    bool IsOpen() const { return m_open; }
    // The names from HKEY_CLASSES_ROOT down, joined with backslashes ("" for the root).
    const std::string& Path() const { return m_path; }

private:
    friend struct RegKeyAccess;
    std::string m_path;
    bool m_open = false;
};

// Opens parent\subKey with full access (subKey "" opens parent again).
RegResult RegOpenKey(const RegKey& parent, std::string_view subKey, RegKey& key);

// Opens parent\subKey, first creating every missing key along the path with keyClass;
// created (when given) tells whether the last key was new.
RegResult RegCreateKey(const RegKey& parent, std::string_view subKey, std::string_view keyClass, RegKey& key,
                       bool* created = nullptr);

// Sets a value (name "" is the key's default value), keeping type and bytes as given; a
// text value of type kRegSz holds its terminating NUL in data.
RegResult RegSetValue(const RegKey& key, std::string_view name, std::uint32_t type, std::string_view data);

RegResult RegQueryValue(const RegKey& key, std::string_view name, std::uint32_t& type, std::string& data);

RegResult RegQueryKeyClass(const RegKey& key, std::string& keyClass);

RegResult RegQuerySubKeyCount(const RegKey& key, std::uint32_t& count);

// The name of the sub-key at index, in the registry's order (by name, ASCII case ignored).
RegResult RegEnumSubKey(const RegKey& key, std::uint32_t index, std::string& name);

// Deletes parent\subKey; a key with sub-keys is refused (AccessDenied), as is a key
// marked by RegProtectKey.
RegResult RegDeleteKey(const RegKey& parent, std::string_view subKey);

// Deletes parent\subKey with everything below it, sub-key 0 first, depth first, without
// recursion and without taking any name for a path: a name holding a backslash, or an
// empty one, is just a name. A key that refuses deletion stops it there (AccessDenied);
// the keys deleted before it stay deleted.
RegResult RegDeleteTree(const RegKey& parent, std::string_view subKey);

void RegCloseKey(RegKey& key);

// Marks parent\subKey so that deleting it fails with AccessDenied, the way a key whose
// permissions deny deletion behaves; false protect removes the mark.
RegResult RegProtectKey(const RegKey& parent, std::string_view subKey, bool protect);

// Whether HKEY_CLASSES_ROOT\subKey can be opened with full access.
bool CanOpenClassesRootKey(std::string_view subKey);

// Runs work with every registry call it makes on this thread going to one reading of the
// store, taken under the store's lock and written once at the end when a call changed it:
// one write for many changes, and no other writer in between. With setAsideDamaged, a
// store file that is no store (cut short, not one of ours, too large) is moved to
// classes.reg.damaged and work starts from an empty store. When the store cannot be had
// at all, work still runs, each call then on its own. StoreFailed when nothing was written
// that should have been.
enum class DamagedStorePolicy { Keep, SetAside };
RegResult RegRunBatch(const std::function<void()>& work, DamagedStorePolicy damaged = DamagedStorePolicy::Keep);

// The folder of the store, as described above.
std::filesystem::path RegistryDir();

}  // namespace platform
