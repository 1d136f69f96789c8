#pragma once

#include "xml/tokencursor.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

// The open elements during a parse. The top record receives the next scanned node; when a
// start tag opens an element a new top is pushed, so the record below the top always holds
// the start tag of the innermost open element.
class TagStack {
public:
    struct Entry {
        NodeToken node;
        std::uint32_t element = 0;  // index of the open element whose start tag node holds
    };

    TagStack() { Push(); }

    NodeToken& Top() { return m_entries[m_top].node; }
    // The open element at a nesting depth: 0 is the outermost, Depth() - 1 the innermost.
    Entry& Open(std::size_t depth) { return m_entries[depth]; }
    std::size_t Depth() const { return m_top; }

    // Keeps the scanned start tag as the innermost open element.
    void Push() {
        if (!m_entries.empty()) ++m_top;
        if (m_top == m_entries.size()) m_entries.emplace_back();
    }
    void PopTo(std::size_t depth) { m_top = depth; }

private:
    std::vector<Entry> m_entries;  // kept when popped, so their name buffers are reused
    std::size_t m_top = 0;
};

// For a document whose end tags do not match: finds the innermost open element an end tag
// closes in constant time however deep the nesting is. Filled only once a search down the
// stack would have to walk many levels.
class OpenNameIndex {
public:
    bool Active() const { return m_active; }
    void Activate(TagStack& stack);
    void Opened(std::string_view name, std::size_t depth);
    void Closed(std::string_view name, std::size_t depth);
    // Depth of the innermost open element that endName closes, or -1.
    long Find(std::string_view endName) const;

private:
    std::unordered_map<std::string, std::vector<std::size_t>> m_depths;  // by closing end-tag name
    bool m_active = false;
};

// True when an end tag named endName closes an element whose start tag is named startName:
// startName begins with endName and ends there or goes on with one of " =/[]".
bool EndTagCloses(std::string_view endName, std::string_view startName);
