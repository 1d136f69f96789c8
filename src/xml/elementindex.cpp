#include "xml/elementindex.h"

#include <algorithm>
#include <cstring>

void ElementIndex::Reset(std::size_t expected)
{
    m_free = 0;
    if (m_size < expected)
        Grow(expected);
    if (m_size == 0)
        Grow(8);
    ElementRecord& document = (*this)[Add()];
    std::memset(&document, 0, sizeof document);
}

void ElementIndex::Grow(std::size_t wanted)
{
    // Every segment but the last is full; the last holds exactly what is needed so far.
    while (m_size < wanted) {
        if (!m_segments.empty() && m_segmentSizes.back() < kSegmentSize) {
            std::uint32_t oldSize = m_segmentSizes.back();
            std::uint32_t newSize = static_cast<std::uint32_t>(
                std::min<std::size_t>(kSegmentSize, oldSize + (wanted - m_size)));
            auto enlarged = std::make_unique_for_overwrite<ElementRecord[]>(newSize);
            std::copy_n(m_segments.back().get(), oldSize, enlarged.get());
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
