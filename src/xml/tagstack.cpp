/*
 * Finds the open element an end tag closes by keeping, for each end-tag name, the depths of the
 * open start tags it would close. Activate indexes the whole stack once. Opened and Closed then
 * follow pushes and pops, and Find reads the innermost depth from the back of a list.
 */
#include "xml/tagstack.h"

#include "xml/markuptext.h"

namespace {

// Every end-tag name that closes a start tag of this name.
template <class Visit>
void ForEachClosingName(std::string_view startName, Visit visit) {
    // For "a b=c" the keys are "a" (a space follows), "a b" ('=' follows) and "a b=c". k starts at
    // 1, so the empty name is never a key.
    for (std::size_t k = 1; k <= startName.size(); ++k) {
        if (k == startName.size() || std::string_view(" =/[]").find(startName[k]) != std::string_view::npos)
            visit(startName.substr(0, k));
    }
}

}  // namespace

bool EndTagCloses(std::string_view endName, std::string_view startName) {
    return markup_text::NameMatches(endName, startName);
}

void OpenNameIndex::Activate(TagStack& stack) {
    m_active = true;
    for (std::size_t depth = 0; depth < stack.Depth(); ++depth) Opened(stack.Open(depth).node.text, depth);
}

void OpenNameIndex::Opened(std::string_view name, std::size_t depth) {
    ForEachClosingName(name, [&](std::string_view key) { m_depths[std::string(key)].push_back(depth); });
}

void OpenNameIndex::Closed(std::string_view name, std::size_t depth) {
    ForEachClosingName(name, [&](std::string_view key) {
        auto found = m_depths.find(std::string(key));
        // Only a list whose back is this depth loses an entry, so a key holding depths 2 and 5
        // gives up 5 only when depth 5 closes.
        if (found != m_depths.end() && !found->second.empty() && found->second.back() == depth)
            found->second.pop_back();
    });
}

long OpenNameIndex::Find(std::string_view endName) const {
    auto found = m_depths.find(std::string(endName));
    if (found == m_depths.end() || found->second.empty()) return -1;
    return static_cast<long>(found->second.back());
}
