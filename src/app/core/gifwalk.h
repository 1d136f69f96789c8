#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One frame of an animated GIF, as a complete GIF of its own that a picture decoder takes.
struct GifFrameStream {
    std::string bytes;  // header, screen descriptor, global colour table, the unit, trailer
    unsigned width = 0, height = 0, left = 0, top = 0;  // from the image descriptor
    std::uint32_t delay = 0xFFFFFFFFu;  // hundredths of a second; none without a control block
    unsigned disposal = 0;
};

// Walks the block structure of GIF data. Every read stays inside the data: a block that
// would end beyond it, or one the walk does not know, ends the walk.
class GifWalker {
public:
    explicit GifWalker(std::string_view data) : m_data(data) {}

    // "GIF87a" or "GIF89a" at the start.
    bool IsGif() const;
    // Width and height from the logical screen descriptor (0 when the data is too short).
    unsigned ScreenWidth() const { return Word(6); }
    unsigned ScreenHeight() const { return Word(8); }
    // Bytes of the global colour table; 0 when there is none.
    std::size_t GlobalTableSize() const;

    // Number of graphic units (an image or plain-text block with its control block).
    std::size_t CountFrames() const;
    // The units' frame streams, in order, up to the first unit the walk cannot take.
    std::vector<GifFrameStream> ExtractFrames() const;

private:
    // Position after the unit starting at pos, filling frame when given; std::nullopt at
    // the trailer, an unknown block or a block that does not fit.
    std::optional<std::size_t> WalkUnit(std::size_t pos, GifFrameStream* frame) const;
    // Length of the block at pos; 0 when unknown, the trailer, or not inside the data.
    std::size_t BlockLength(std::size_t pos) const;
    // Length of the data sub-blocks at pos up to and including the zero-size one; 0 if cut.
    std::size_t SubBlocksLength(std::size_t pos) const;
    std::size_t FirstBlock() const { return 13 + GlobalTableSize(); }
    unsigned Byte(std::size_t pos) const;
    unsigned Word(std::size_t pos) const;

    std::string_view m_data;
};

// How long a frame stays, in milliseconds: 10 x delay (modulo 2^32) from a delay of 5 on,
// 100 ms below it.
std::uint32_t FrameWaitMs(std::uint32_t delay);

}  // namespace app
