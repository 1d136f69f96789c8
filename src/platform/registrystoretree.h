#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct RegValue {
    std::string name;
    std::uint32_t type = 0;
    std::string data;
};

// One key of the store with everything below it. Sub-keys are kept in the order the
// registry enumerates them: by name, ignoring the case of ASCII letters.
struct RegNode {
    RegNode() = default;
    // Takes the sub-keys apart level by level: a store may be as deep as it likes without
    // the destruction running out of stack.
    ~RegNode();
    RegNode(RegNode&&) noexcept = default;
    RegNode& operator=(RegNode&&) noexcept = default;
    // A copy would recurse over the depth: trees are moved, never copied.
    RegNode(const RegNode&) = delete;
    RegNode& operator=(const RegNode&) = delete;

    std::string name;
    std::string keyClass;
    // Refuses deletion, as a key whose permissions deny it does.
    bool deleteProtected = false;
    std::vector<RegValue> values;
    std::vector<RegNode> subKeys;

    RegNode* FindSubKey(std::string_view subName);
    const RegNode* FindSubKey(std::string_view subName) const;
    // The sub-key, created (with keyClass) when missing; created tells which.
    RegNode& EnsureSubKey(std::string_view subName, std::string_view newClass, bool& created);
    RegValue* FindValue(std::string_view valueName);
    const RegValue* FindValue(std::string_view valueName) const;
    bool RemoveSubKey(std::string_view subName);
};

// Key and value names compare as the registry compares them: ASCII letters without case,
// everything else byte for byte. GBK-aware, so a trail byte that looks like a letter keeps
// its case.
bool RegNamesEqual(std::string_view a, std::string_view b);
// The registry's order of names: a before b.
bool RegNameLess(std::string_view a, std::string_view b);

// A sub-key path "a\b\c" -> its names. GBK-aware: a trail byte 0x5C is not a separator.
// Trailing backslashes are allowed; std::nullopt for a leading backslash, an empty name
// in the middle, or a name longer than 255 bytes. "" gives no names (the key itself).
std::optional<std::vector<std::string>> SplitRegPath(std::string_view path);

// The node at names below root, or nullptr.
RegNode* FindRegNode(RegNode& root, const std::vector<std::string>& names);
const RegNode* FindRegNode(const RegNode& root, const std::vector<std::string>& names);

}  // namespace platform
