#pragma once

#include "platform/registrystoretree.h"
#include "platform/unixsocket.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace platform {

// Opens dir/name, creating both when missing, and waits for an exclusive lock on it, held
// until the descriptor closes; invalid when the lock cannot be had.
UniqueFd LockExclusive(const std::filesystem::path& dir, std::string_view name);

enum class StoreResult { Ok, Unchanged, Failed };

enum class StoreRead {
    Ok,
    Damaged,  // the file is there but is no store: cut short, not one this program wrote, or too large
    Failed,   // the file cannot be read
};

// What Modify does with a store file that is damaged.
enum class DamagedStore {
    Keep,      // leaves it alone and fails
    SetAside,  // moves it to classes.reg.damaged (replacing an earlier one) and starts empty
};

// The key tree in one file of a folder. Each change runs under an exclusive lock on a lock
// file of the folder and is written whole to a temporary file that then replaces the
// store, so concurrent writers (threads or processes) never lose each other's changes and
// a crash never leaves half a file behind.
class RegistryStore {
public:
    explicit RegistryStore(std::filesystem::path dir);

    // The tree as last written (empty when there is no file yet); false when the file
    // cannot be read or is not a store file.
    bool Read(RegNode& root) const;
    StoreRead ReadStore(RegNode& root) const;

    // Runs change on the current tree under the lock; writes the tree when change answers
    // Ok, leaves the file alone for Unchanged or Failed. A store file that cannot be read
    // is never overwritten: Failed; a damaged one is set aside when damaged says so.
    StoreResult Modify(const std::function<StoreResult(RegNode& root)>& change,
                       DamagedStore damaged = DamagedStore::Keep);

    const std::filesystem::path& Dir() const { return m_dir; }

private:
    std::filesystem::path m_dir;
};

}  // namespace platform
