/*
 * Implements the registry calls over a RegistryStore. Each call turns a key's path and a sub-key
 * into a list of names (KeyNames). It then looks at a fresh read of the store (WithNode) or
 * changes the tree under the store's lock (ChangeNode). Inside RegRunBatch a thread_local pointer
 * sends both to the batch's tree; ChangeNode then only marks the batch changed, and the batch's
 * Modify writes it once. A RegKey holds only its joined path, so every call finds the key again
 * and one deleted meanwhile answers NotFound.
 */
#include "platform/registry.h"

#include "platform/registrystore.h"
#include "platform/registrystoretree.h"
#include "platform/xdgdirs.h"

#include <cstdlib>
#include <optional>
#include <vector>

namespace platform {

// The friend of RegKey through which this file sets a key's path and open flag; every open key
// made here comes from Make.
struct RegKeyAccess {
    static RegKey Make(std::string path) {
        RegKey key;
        key.m_path = std::move(path);
        key.m_open = true;
        return key;
    }
};

namespace {

// A new store object for each call, with RegistryDir evaluated again, so the environment variable
// is read every time.
RegistryStore Store() { return RegistryStore(RegistryDir()); }

// The tree of the batch running on this thread, if any (RegRunBatch).
struct Batch {
    RegNode* root = nullptr;
    bool changed = false;
};
// Set only while RegRunBatch runs work on this thread, and points at a Batch on that call's frame.
thread_local Batch* t_batch = nullptr;

// The names of parent\subKey; std::nullopt for a closed parent or a malformed path.
std::optional<std::vector<std::string>> KeyNames(const RegKey& parent, std::string_view subKey) {
    if (!parent.IsOpen()) {
        return std::nullopt;
    }
    std::optional<std::vector<std::string>> names = SplitRegPath(parent.Path());
    std::optional<std::vector<std::string>> more = SplitRegPath(subKey);
    if (!names || !more) {
        return std::nullopt;
    }
    // The parent's names come first and the sub-key's follow, so the key is found from the root
    // down.
    names->insert(names->end(), more->begin(), more->end());
    return names;
}

// {"a", "b"} gives "a\b" and no names give "", the root's path.
std::string JoinNames(const std::vector<std::string>& names) {
    std::string path;
    for (const std::string& name : names) {
        if (!path.empty()) {
            path += '\\';
        }
        path += name;
    }
    return path;
}

// Runs look on the node of names in a fresh read of the store.
template <typename Look>
RegResult WithNode(const std::optional<std::vector<std::string>>& names, Look look) {
    if (!names) {
        return RegResult::InvalidArgument;
    }
    RegNode read;
    // Inside a batch the batch's tree is used, which already holds the changes made by earlier
    // calls of that batch even though they are not written yet.
    if (t_batch == nullptr && !Store().Read(read)) {
        return RegResult::StoreFailed;
    }
    const RegNode& root = t_batch != nullptr ? *t_batch->root : read;
    const RegNode* node = FindRegNode(root, *names);
    return node == nullptr ? RegResult::NotFound : look(*node);
}

// Runs change(node, write) on the node of names under the store's lock; the store is
// written when change answers Ok and left alone when it clears write. A change that failed
// half-way sets write itself to keep what it did.
template <typename Change>
RegResult ChangeNode(const std::optional<std::vector<std::string>>& names, Change change) {
    if (!names) {
        return RegResult::InvalidArgument;
    }
    RegResult result = RegResult::Ok;
    // write starts true, so a change answering Ok is written unless it clears write; keepPartial
    // writes even a failed change. Modify writes only on StoreResult::Ok.
    auto apply = [&](RegNode& root) {
        RegNode* node = FindRegNode(root, *names);
        bool write = true;
        bool keepPartial = false;
        result = node == nullptr ? RegResult::NotFound : change(*node, write, keepPartial);
        return (result == RegResult::Ok && write) || keepPartial ? StoreResult::Ok : StoreResult::Unchanged;
    };
    if (t_batch != nullptr) {
        // Only marks the batch; the store is written once when the batch ends.
        if (apply(*t_batch->root) == StoreResult::Ok) {
            t_batch->changed = true;
        }
        return result;
    }
    StoreResult stored = Store().Modify(apply);
    // result starts Ok, so a Modify that fails before running apply (lock or read) also answers
    // StoreFailed.
    return stored == StoreResult::Failed && result == RegResult::Ok ? RegResult::StoreFailed : result;
}

// Empties top of its sub-keys, depth first from sub-key 0, with a stack instead of
// recursion. False at a key that refuses deletion: it stays (its own sub-keys gone), and
// so does every key after it.
bool DeleteSubKeysOf(RegNode& top) {
    struct Level {
        RegNode* node;
        std::size_t next;  // sub-keys before it are deleted (emptied, to be erased)
    };
    std::vector<Level> stack{{&top, 0}};
    while (!stack.empty()) {
        // A copy, because push_back below may move the stack's elements.
        Level level = stack.back();
        if (level.next < level.node->subKeys.size()) {
            stack.push_back({&level.node->subKeys[level.next], 0});
            continue;
        }
        stack.pop_back();
        // The node's sub-keys are cleared even when it is protected, which keeps its own sub-keys
        // gone.
        level.node->subKeys.clear();  // every one of them is an emptied leaf by now
        if (stack.empty()) {
            return true;
        }
        if (level.node->deleteProtected) {
            // Each open ancestor erases its first next sub-keys, the ones already emptied. For top
            // [A, P, C] with P protected: A is emptied, top.next is 1, P's sub-keys are cleared,
            // and erasing 1 leaves [P, C].
            for (const Level& open : stack) {
                auto begin = open.node->subKeys.begin();
                open.node->subKeys.erase(begin, begin + static_cast<std::ptrdiff_t>(open.next));
            }
            return false;
        }
        ++stack.back().next;
    }
    return true;
}

}  // namespace

RegKey RegKey::ClassesRoot() { return RegKeyAccess::Make(""); }

std::filesystem::path RegistryDir() {
    // An empty value counts as unset.
    const char* dir = std::getenv("MURVEX_REGISTRY_DIR");
    if (dir != nullptr && dir[0] != '\0') {
        return dir;
    }
    return XdgConfigHome() / "murvex" / "registry";
}

RegResult RegOpenKey(const RegKey& parent, std::string_view subKey, RegKey& key) {
    std::optional<std::vector<std::string>> names = KeyNames(parent, subKey);
    // Only checks that the key exists; the new key's path is the joined names.
    RegResult result = WithNode(names, [](const RegNode&) { return RegResult::Ok; });
    if (result == RegResult::Ok) {
        key = RegKeyAccess::Make(JoinNames(*names));
    }
    return result;
}

RegResult RegCreateKey(const RegKey& parent, std::string_view subKey, std::string_view keyClass, RegKey& key,
                       bool* created) {
    std::optional<std::vector<std::string>> names = KeyNames(parent, subKey);
    // names starts with parentNames, so below is exactly the names that subKey adds.
    std::optional<std::vector<std::string>> parentNames = KeyNames(parent, "");
    if (!names || !parentNames) {
        return RegResult::InvalidArgument;
    }
    bool made = false;
    std::vector<std::string> below(names->begin() + static_cast<std::ptrdiff_t>(parentNames->size()),
                                   names->end());
    // The change runs on the parent, so a missing parent answers NotFound. made ends as the flag
    // of the last EnsureSubKey, which gives created for the last key only. An empty subKey leaves
    // below empty and made false.
    RegResult result = ChangeNode(parentNames, [&](RegNode& node, bool& write, bool&) {
        RegNode* at = &node;
        bool anyMade = false;
        for (const std::string& name : below) {
            at = &at->EnsureSubKey(name, keyClass, made);
            anyMade = anyMade || made;
        }
        // No write when every key along the path already existed.
        write = anyMade;
        return RegResult::Ok;
    });
    if (result == RegResult::Ok) {
        key = RegKeyAccess::Make(JoinNames(*names));
        if (created != nullptr) {
            *created = made;
        }
    }
    return result;
}

RegResult RegSetValue(const RegKey& key, std::string_view name, std::uint32_t type, std::string_view data) {
    // Writes even when the value is unchanged; a new value goes to the end of the key's list.
    return ChangeNode(KeyNames(key, ""), [&](RegNode& node, bool&, bool&) {
        RegValue* value = node.FindValue(name);
        if (value == nullptr) {
            node.values.push_back(RegValue{std::string(name), type, std::string(data)});
        } else {
            value->type = type;
            value->data = std::string(data);
        }
        return RegResult::Ok;
    });
}

RegResult RegQueryValue(const RegKey& key, std::string_view name, std::uint32_t& type, std::string& data) {
    return WithNode(KeyNames(key, ""), [&](const RegNode& node) {
        const RegValue* value = node.FindValue(name);
        if (value == nullptr) {
            return RegResult::NotFound;
        }
        type = value->type;
        data = value->data;
        return RegResult::Ok;
    });
}

RegResult RegQueryKeyClass(const RegKey& key, std::string& keyClass) {
    return WithNode(KeyNames(key, ""), [&](const RegNode& node) {
        keyClass = node.keyClass;
        return RegResult::Ok;
    });
}

RegResult RegQuerySubKeyCount(const RegKey& key, std::uint32_t& count) {
    return WithNode(KeyNames(key, ""), [&](const RegNode& node) {
        count = static_cast<std::uint32_t>(node.subKeys.size());
        return RegResult::Ok;
    });
}

RegResult RegEnumSubKey(const RegKey& key, std::uint32_t index, std::string& name) {
    // Each call reads the store afresh, so outside a batch a change made between two calls can
    // shift the indexes.
    return WithNode(KeyNames(key, ""), [&](const RegNode& node) {
        if (index >= node.subKeys.size()) {
            return RegResult::NoMoreItems;
        }
        name = node.subKeys[index].name;
        return RegResult::Ok;
    });
}

RegResult RegDeleteKey(const RegKey& parent, std::string_view subKey) {
    std::optional<std::vector<std::string>> names = KeyNames(parent, subKey);
    // Empty names would be the root itself, which has no parent to remove it from.
    if (!names || names->empty()) {
        return RegResult::InvalidArgument;
    }
    std::string leaf = names->back();
    names->pop_back();
    return ChangeNode(names, [&](RegNode& node, bool&, bool&) {
        const RegNode* target = node.FindSubKey(leaf);
        if (target == nullptr) {
            return RegResult::NotFound;
        }
        // Nothing is removed on refusal, so the unchanged tree is not written.
        if (target->deleteProtected || !target->subKeys.empty()) {
            return RegResult::AccessDenied;
        }
        node.RemoveSubKey(leaf);
        return RegResult::Ok;
    });
}

RegResult RegDeleteTree(const RegKey& parent, std::string_view subKey) {
    std::optional<std::vector<std::string>> names = KeyNames(parent, subKey);
    if (!names || names->empty()) {
        return RegResult::InvalidArgument;
    }
    std::string leaf = names->back();
    names->pop_back();
    return ChangeNode(names, [&](RegNode& node, bool&, bool& keepPartial) {
        RegNode* target = node.FindSubKey(leaf);
        if (target == nullptr) {
            return RegResult::NotFound;
        }
        bool hadSubKeys = !target->subKeys.empty();
        if (!DeleteSubKeysOf(*target) || target->deleteProtected) {
            // When there were sub-keys, DeleteSubKeysOf may already have removed some, and
            // keepPartial writes the tree so they stay deleted. A protected key without sub-keys
            // changed nothing, and nothing is written.
            keepPartial = hadSubKeys;
            return RegResult::AccessDenied;
        }
        node.RemoveSubKey(leaf);
        return RegResult::Ok;
    });
}

// A default key is closed with an empty path, so later calls on it answer InvalidArgument.
void RegCloseKey(RegKey& key) { key = RegKey(); }

RegResult RegProtectKey(const RegKey& parent, std::string_view subKey, bool protect) {
    return ChangeNode(KeyNames(parent, subKey), [&](RegNode& node, bool&, bool&) {
        // Written even when the mark already had this value.
        node.deleteProtected = protect;
        return RegResult::Ok;
    });
}

RegResult RegRunBatch(const std::function<void()>& work, DamagedStorePolicy damaged) {
    if (t_batch != nullptr) {
        work();  // already inside one: the outer batch writes
        return RegResult::Ok;
    }
    bool ran = false;
    StoreResult stored = Store().Modify(
        [&](RegNode& root) {
            // The batch lives only while the change runs; t_batch is cleared before Modify decides
            // whether to write.
            Batch batch{&root, false};
            t_batch = &batch;
            ran = true;
            work();
            t_batch = nullptr;
            return batch.changed ? StoreResult::Ok : StoreResult::Unchanged;
        },
        damaged == DamagedStorePolicy::SetAside ? DamagedStore::SetAside : DamagedStore::Keep);
    // Modify did not run the change (lock, read or damaged store): work runs without a batch, and
    // each call reaches the store on its own.
    if (!ran) {
        work();
    }
    return stored == StoreResult::Failed ? RegResult::StoreFailed : RegResult::Ok;
}

bool CanOpenClassesRootKey(std::string_view subKey) {
    RegKey key;
    // Any failure, StoreFailed included, answers false.
    return RegOpenKey(RegKey::ClassesRoot(), subKey, key) == RegResult::Ok;
}

}  // namespace platform
