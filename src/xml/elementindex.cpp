/*
 * Manages the storage behind ElementIndex: copying, resetting and growing its segments. An index
 * is split into a segment number and an offset, so every segment but the last must stay at the
 * full kSegmentSize. Grow keeps this by enlarging the last segment until it is full before it adds
 * another. Copies and enlargements move only the records below the free position, since the rest
 * were never written.
 */
#include "xml/elementindex.h"

#include <algorithm>
#include <cstring>

ElementIndex::ElementIndex(const ElementIndex& other)
    : m_segmentSizes(other.m_segmentSizes), m_size(other.m_size), m_free(other.m_free) {
    for (std::size_t s = 0; s < other.m_segments.size(); ++s) {
        // The new block is left uninitialised; only the records in use are copied into it.
        m_segments.push_back(std::make_unique_for_overwrite<ElementRecord[]>(m_segmentSizes[s]));
        std::copy_n(other.m_segments[s].get(), UsedIn(s), m_segments.back().get());
    }
}

ElementIndex& ElementIndex::operator=(const ElementIndex& other) {
    // A full copy is built first and then moved in, so *this is unchanged if an allocation throws.
    if (this != &other) *this = ElementIndex(other);
    return *this;
}

void ElementIndex::Reset(std::size_t expected) {
    m_free = 0;
    if (m_size < expected) Grow(expected);
    // An index that never had room starts with 8 records rather than growing one at a time.
    if (m_size == 0) Grow(8);
    ElementRecord& document = (*this)[Add()];
    // Record 0, the document, is zeroed: no children, no siblings and no flags.
    std::memset(&document, 0, sizeof document);
}

std::size_t ElementIndex::UsedIn(std::size_t segment) const {
    std::size_t before = segment * kSegmentSize;
    // Example: with m_free 70,000, segment 1 begins at 65,536 and has 4,464 in use; segment 0 is
    // capped at its size.
    return m_free <= before ? 0 : std::min<std::size_t>(m_segmentSizes[segment], m_free - before);
}

void ElementIndex::Grow(std::size_t wanted) {
    // Every segment but the last is full; the last holds exactly what is needed so far.
    while (m_size < wanted) {
        if (!m_segments.empty() && m_segmentSizes.back() < kSegmentSize) {
            std::uint32_t oldSize = m_segmentSizes.back();
            std::uint32_t newSize =
                static_cast<std::uint32_t>(std::min<std::size_t>(kSegmentSize, oldSize + (wanted - m_size)));
            auto enlarged = std::make_unique_for_overwrite<ElementRecord[]>(newSize);
            std::copy_n(m_segments.back().get(), UsedIn(m_segments.size() - 1), enlarged.get());
            m_segments.back() = std::move(enlarged);
            m_segmentSizes.back() = newSize;
            m_size += newSize - oldSize;
        } else {
            std::uint32_t newSize =
                static_cast<std::uint32_t>(std::min<std::size_t>(kSegmentSize, wanted - m_size));
            m_segments.push_back(std::make_unique_for_overwrite<ElementRecord[]>(newSize));
            m_segmentSizes.push_back(newSize);
            m_size += newSize;
        }
    }
}
