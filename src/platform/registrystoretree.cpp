/*
 * Implements the registry store's key tree: name comparison, lookup, sorted insertion and removal
 * of sub-keys, splitting a backslash path into names, and walking those names down from a root.
 * FoldCase backs both RegNamesEqual and RegNameLess, so the position EnsureSubKey picks and the
 * order checked by RegNameLess always agree. The destructor flattens the tree into one work list,
 * so freeing a deep tree does not recurse.
 */
#include "platform/registrystoretree.h"

#include "platform/codepage.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace platform {
namespace {

// Longest key name the registry takes.
constexpr std::size_t kMaxKeyName = 255;

// Lowers only ASCII 'A'..'Z'. A GBK lead byte makes the loop skip the byte after it unchanged, so
// a trail byte in that range keeps its case; "AbC" folds to "abc".
std::string FoldCase(std::string_view name) {
    std::string folded(name);
    for (std::size_t i = 0; i < folded.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(folded[i]);
        if (IsGbkLeadByte(c)) {
            ++i;  // leave the trail byte as it is
        } else if (c >= 'A' && c <= 'Z') {
            folded[i] = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

// One body for the const and non-const FindRegNode. An empty names list returns node itself.
template <typename Node>
Node* FindIn(Node& node, const std::vector<std::string>& names) {
    Node* at = &node;
    for (const std::string& name : names) {
        at = at->FindSubKey(name);
        if (at == nullptr) {
            return nullptr;
        }
    }
    return at;
}

}  // namespace

bool RegNamesEqual(std::string_view a, std::string_view b) { return FoldCase(a) == FoldCase(b); }

bool RegNameLess(std::string_view a, std::string_view b) { return FoldCase(a) < FoldCase(b); }

RegNode::~RegNode() {
    std::vector<RegNode> pending = std::move(subKeys);
    while (!pending.empty()) {
        // The popped element is moved out first, so the vector destroys only a moved-from node
        // with no sub-keys.
        RegNode last = std::move(pending.back());
        pending.pop_back();
        std::move(last.subKeys.begin(), last.subKeys.end(), std::back_inserter(pending));
        last.subKeys.clear();  // moved-from leaves: nothing below them to destroy
    }
}

RegNode* RegNode::FindSubKey(std::string_view subName) {
    // Calls the const overload and casts the result back; this is valid because *this is non-const
    // here.
    return const_cast<RegNode*>(std::as_const(*this).FindSubKey(subName));
}

const RegNode* RegNode::FindSubKey(std::string_view subName) const {
    // Linear scan that folds both names on every comparison; it returns the first case-insensitive
    // match.
    auto it = std::find_if(subKeys.begin(), subKeys.end(),
                           [&](const RegNode& n) { return RegNamesEqual(n.name, subName); });
    return it == subKeys.end() ? nullptr : &*it;
}

RegNode& RegNode::EnsureSubKey(std::string_view subName, std::string_view newClass, bool& created) {
    if (RegNode* found = FindSubKey(subName)) {
        created = false;
        return *found;
    }
    created = true;
    // An existing key is found regardless of case, so equal folded names never reach this point.
    // The new key goes before the first sibling that folds greater: with "alpha" and "Gamma",
    // "Beta" lands between them. It keeps the caller's case.
    std::string folded = FoldCase(subName);
    auto at = std::find_if(subKeys.begin(), subKeys.end(),
                           [&](const RegNode& n) { return FoldCase(n.name) > folded; });
    RegNode node;
    node.name = std::string(subName);
    node.keyClass = std::string(newClass);
    // The insert may reallocate subKeys, which invalidates references to siblings taken before it.
    return *subKeys.insert(at, std::move(node));
}

RegValue* RegNode::FindValue(std::string_view valueName) {
    return const_cast<RegValue*>(std::as_const(*this).FindValue(valueName));
}

const RegValue* RegNode::FindValue(std::string_view valueName) const {
    // Values are not sorted; this returns the first one whose name matches without case.
    auto it = std::find_if(values.begin(), values.end(),
                           [&](const RegValue& v) { return RegNamesEqual(v.name, valueName); });
    return it == values.end() ? nullptr : &*it;
}

bool RegNode::RemoveSubKey(std::string_view subName) {
    auto it = std::find_if(subKeys.begin(), subKeys.end(),
                           [&](const RegNode& n) { return RegNamesEqual(n.name, subName); });
    if (it == subKeys.end()) {
        return false;
    }
    // Erasing the node also frees its whole subtree through the destructor.
    subKeys.erase(it);
    return true;
}

std::optional<std::vector<std::string>> SplitRegPath(std::string_view path) {
    std::vector<std::string> names;
    std::string current;
    bool lastWasSeparator = false;
    for (std::size_t i = 0; i < path.size(); ++i) {
        char c = path[i];
        // A lead byte that is the last byte has no trail and is handled below as a single byte.
        if (IsGbkLeadByte(static_cast<unsigned char>(c)) && i + 1 < path.size()) {
            // The lead and trail bytes are copied together, so a trail byte 0x5C is never read as
            // a separator.
            current.append(path.substr(i, 2));
            ++i;
            lastWasSeparator = false;
            continue;
        }
        if (c != '\\') {
            current.push_back(c);
            lastWasSeparator = false;
            continue;
        }
        if (current.empty()) {
            // A leading separator or "a\\b"; a run at the very end is allowed below.
            if (i == 0 || !lastWasSeparator) {
                return std::nullopt;
            }
            // A run of separators is accepted only if it reaches the end: "a\b\\" gives a and b,
            // while "a\\b" fails.
            if (path.find_first_not_of('\\', i) != std::string_view::npos) {
                return std::nullopt;
            }
            break;
        }
        names.push_back(std::move(current));
        current.clear();
        lastWasSeparator = true;
    }
    if (!current.empty()) {
        names.push_back(std::move(current));
    }
    for (const std::string& name : names) {
        // Lengths are counted in bytes, and a name of exactly 255 bytes passes.
        if (name.size() > kMaxKeyName) {
            return std::nullopt;
        }
    }
    return names;
}

// An empty names list yields root, and a missing name at any level yields nullptr.
RegNode* FindRegNode(RegNode& root, const std::vector<std::string>& names) { return FindIn(root, names); }

const RegNode* FindRegNode(const RegNode& root, const std::vector<std::string>& names) {
    return FindIn(root, names);
}

}  // namespace platform
