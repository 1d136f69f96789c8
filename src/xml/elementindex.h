#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// One element of the document, addressed by its index; index 0 stands for the document.
// Offsets and lengths are full 32-bit fields, so tags of any length are recorded exactly.
struct ElementRecord {
    enum Flag : std::uint32_t {
        FirstSibling = 0x80000,   // first child of its parent
        NotEnded = 0x100000,      // start tag without end tag
        ContentError = 0x200000,  // a markup error was found inside the element
        IllFormed = 0x800000,     // on record 0 only: the document is not well formed
    };

    std::uint32_t start;   // offset of the element's '<'
    std::uint32_t length;  // through the end tag, or the start tag when there is none
    std::uint32_t startTagLength;
    std::uint32_t endTagLength;  // 0 when the element has no end tag
    std::uint32_t level;         // nesting level: the root element is 0
    std::uint32_t flags;
    std::uint32_t parent;
    std::uint32_t firstChild;
    std::uint32_t next;
    std::uint32_t prev;  // the first sibling's prev names the last sibling

    std::uint32_t End() const { return start + length; }
    std::uint32_t ContentStart() const { return start + startTagLength; }
    std::uint32_t ContentLength() const { return length - startTagLength - endTagLength; }
    bool IsEmpty() const { return startTagLength == length; }
    bool Has(Flag flag) const { return (flags & flag) != 0; }
};

// The records of one document in segments of 65,536, so growing never moves the records
// already made and a huge document needs no single huge block.
class ElementIndex {
public:
    static constexpr std::uint32_t kSegmentBits = 16;
    static constexpr std::uint32_t kSegmentSize = 1u << kSegmentBits;

    ElementIndex() = default;
    ElementIndex(const ElementIndex& other);
    ElementIndex& operator=(const ElementIndex& other);
    ElementIndex(ElementIndex&&) noexcept = default;
    ElementIndex& operator=(ElementIndex&&) noexcept = default;

    // Empties the index down to a cleared record 0 and makes room for `expected` records.
    void Reset(std::size_t expected);

    ElementRecord& operator[](std::uint32_t i) {
        return m_segments[i >> kSegmentBits][i & (kSegmentSize - 1)];
    }
    const ElementRecord& operator[](std::uint32_t i) const {
        return m_segments[i >> kSegmentBits][i & (kSegmentSize - 1)];
    }

    // A new uninitialised record at the free position; its index.
    std::uint32_t Add() {
        if (m_free == m_size) Grow(m_size + m_size / 2 + 1);
        return m_free++;
    }
    std::uint32_t FreePosition() const { return m_free; }

private:
    void Grow(std::size_t wanted);
    // Records of a segment that are in use (the rest were never written).
    std::size_t UsedIn(std::size_t segment) const;

    std::vector<std::unique_ptr<ElementRecord[]>> m_segments;
    std::vector<std::uint32_t> m_segmentSizes;
    std::uint32_t m_size = 0;  // records available over all segments
    std::uint32_t m_free = 0;
};
