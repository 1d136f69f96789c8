#include "registrar/keypath.h"

#include "platform/codepage.h"

namespace registrar {
namespace {

using platform::RegKey;
using platform::RegResult;

// Class of keys that WriteStringValue has to make itself.
constexpr std::string_view kWrittenKeyClass = "duDozuZed";

// Positions of the backslashes that separate names (not GBK trail bytes).
template <typename Visit>
void ForEachSeparator(std::string_view path, Visit visit) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (platform::IsGbkLeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) {
            ++i;
        } else if (path[i] == '\\') {
            visit(i);
        }
    }
}

bool EndsWithSeparator(std::string_view path) {
    bool ends = false;
    ForEachSeparator(path, [&](std::size_t at) { ends = at + 1 == path.size(); });
    return ends;
}

}  // namespace

bool CreateKeyPath(const RegKey& root, std::string_view path, RegKey* lastKey) {
    if (path.empty()) {
        return false;
    }
    std::string full(path);
    if (!EndsWithSeparator(full)) {
        full += '\\';
    }
    bool ok = true;
    RegKey key;
    ForEachSeparator(full, [&](std::size_t at) {
        if (!ok) {
            return;
        }
        platform::RegCloseKey(key);
        ok = platform::RegCreateKey(root, full.substr(0, at), "", key) == RegResult::Ok;
    });
    if (ok && lastKey != nullptr) {
        *lastKey = key;
    }
    return ok;
}

bool WriteStringValue(const RegKey& root, std::string_view subKey, std::string_view valueName,
                      std::uint32_t type, std::string_view data) {
    RegKey key;
    if (platform::RegCreateKey(root, subKey, kWrittenKeyClass, key) != RegResult::Ok) {
        return false;
    }
    bool set = platform::RegSetValue(key, valueName, type, data) == RegResult::Ok;
    platform::RegCloseKey(key);
    return set;
}

bool DeleteKeyTree(const RegKey& root, std::string_view path) {
    if (path.empty()) {
        return false;
    }
    // The store takes the tree apart itself, depth first from sub-key 0, with the names of
    // the keys below as plain data: walking down by paths built from them would let a key
    // named "\\" (or worse) lead back to its parent, and would cost a pass over the store
    // for every key.
    return platform::RegDeleteTree(root, path) == RegResult::Ok;
}

KeyPathParts SplitKeyPath(std::string_view path) {
    while (EndsWithSeparator(path)) {
        path.remove_suffix(1);
    }
    std::size_t last = std::string_view::npos;
    ForEachSeparator(path, [&](std::size_t at) { last = at; });
    if (last == std::string_view::npos) {
        return {"", std::string(path)};
    }
    return {std::string(path.substr(0, last)), std::string(path.substr(last + 1))};
}

bool DeleteSubKey(const RegKey& root, std::string_view parent, std::string_view leaf) {
    RegKey key;
    if (platform::RegOpenKey(root, parent, key) != RegResult::Ok) {
        return false;
    }
    bool deleted = platform::RegDeleteKey(key, leaf) == RegResult::Ok;
    platform::RegCloseKey(key);
    return deleted;
}

}  // namespace registrar
