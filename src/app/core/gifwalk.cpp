/*
 * Reads a GIF's block structure without decoding any pixels. Byte and Word return 0 past the end,
 * and BlockLength gives each known block's size, or 0 when the block would run past the data.
 * WalkUnit advances block by block until an image or plain-text block closes a unit. CountFrames
 * and ExtractFrames both start at FirstBlock, after the 13-byte header and screen descriptor and
 * the global table, and repeat WalkUnit until it returns nullopt. ExtractFrames also wraps each
 * unit as a standalone GIF.
 */
#include "app/core/gifwalk.h"

namespace app {

namespace {

enum class BlockKind { Application, Comment, Control, PlainText, Image, Trailer, Unknown };

constexpr std::size_t kHeaderAndScreen = 13;

std::size_t ColourTableSize(unsigned packed) {
    // Bit 0x80 marks a table as present; the low 3 bits n give 2^(n+1) entries of 3 bytes each, so
    // n = 2 gives 24 bytes.
    return (packed & 0x80) ? 3u * (2u << (packed & 7)) : 0;
}

}  // namespace

unsigned GifWalker::Byte(std::size_t pos) const {
    return pos < m_data.size() ? static_cast<unsigned char>(m_data[pos]) : 0;
}

unsigned GifWalker::Word(std::size_t pos) const { return Byte(pos) | (Byte(pos + 1) << 8); }

bool GifWalker::IsGif() const {
    // On data shorter than 6 bytes, substr returns the whole shorter view, which then fails both
    // comparisons.
    return m_data.substr(0, 6) == "GIF87a" || m_data.substr(0, 6) == "GIF89a";
}

std::size_t GifWalker::GlobalTableSize() const {
    // Byte 10 is the screen descriptor's packed field; it is read only when all 13 bytes exist.
    return m_data.size() >= kHeaderAndScreen ? ColourTableSize(Byte(10)) : 0;
}

static BlockKind KindAt(unsigned first, unsigned label) {
    if (first == 0x2C) return BlockKind::Image;
    if (first == 0x3B) return BlockKind::Trailer;
    if (first != 0x21) return BlockKind::Unknown;
    switch (label) {
    case 0xFF: return BlockKind::Application;
    case 0xFE: return BlockKind::Comment;
    case 0xF9: return BlockKind::Control;
    case 0x01: return BlockKind::PlainText;
    default: return BlockKind::Unknown;
    }
}

std::size_t GifWalker::SubBlocksLength(std::size_t pos) const {
    std::size_t at = pos;
    while (at < m_data.size()) {
        std::size_t size = Byte(at);
        // Each sub-block is a size byte followed by that many bytes. "03 x y z 00" gives 4 + 1 =
        // 5, counting the zero-size terminator. Running off the end gives 0.
        at += 1 + size;
        if (size == 0) {
            return at - pos;
        }
    }
    return 0;
}

std::size_t GifWalker::BlockLength(std::size_t pos) const {
    if (pos >= m_data.size()) {
        return 0;
    }
    std::size_t length = 0;
    auto withSubBlocks = [&](std::size_t fixed) {
        std::size_t sub = SubBlocksLength(pos + fixed);
        return sub == 0 ? 0 : fixed + sub;
    };
    switch (KindAt(Byte(pos), Byte(pos + 1))) {
    // Fixed parts are application 14 (introducer, label, size byte and 11 bytes), comment 2, and
    // plain text 15. The control block is taken as 8 bytes with no sub-block walk.
    case BlockKind::Application: length = withSubBlocks(14); break;
    case BlockKind::Comment: length = withSubBlocks(2); break;
    case BlockKind::Control: length = 8; break;
    case BlockKind::PlainText: length = withSubBlocks(15); break;
    case BlockKind::Image:
        if (pos + 10 > m_data.size()) {
            return 0;
        }
        // The image fixed part is a 10-byte descriptor, plus the local table sized from the packed
        // byte at pos+9, plus the one code-size byte; the data sub-blocks follow.
        length = withSubBlocks(10 + ColourTableSize(Byte(pos + 9)) + 1);
        break;
    case BlockKind::Trailer:
    case BlockKind::Unknown: return 0;
    }
    // Catches a control block, or any other fixed part, that would end beyond the data.
    return pos + length <= m_data.size() ? length : 0;
}

std::optional<std::size_t> GifWalker::WalkUnit(std::size_t pos, GifFrameStream* frame) const {
    std::optional<std::size_t> unitStart;
    while (true) {
        BlockKind kind = KindAt(Byte(pos), Byte(pos + 1));
        if (pos >= m_data.size() || kind == BlockKind::Unknown || kind == BlockKind::Trailer) {
            return std::nullopt;
        }
        std::size_t length = BlockLength(pos);
        if (length == 0) {
            return std::nullopt;
        }
        // A plain-text unit leaves width, height, left and top at 0.
        if (kind == BlockKind::Image || kind == BlockKind::PlainText) {
            if (frame) {
                if (kind == BlockKind::Image) {
                    frame->left = Word(pos + 1);
                    frame->top = Word(pos + 3);
                    frame->width = Word(pos + 5);
                    frame->height = Word(pos + 7);
                }
                std::size_t start = unitStart.value_or(pos);
                // The frame stream is the header, screen and global table, then everything from
                // the control block (or the image alone when there is none) to the end of the
                // image, then the 0x3B trailer.
                frame->bytes.assign(m_data.substr(0, FirstBlock()));
                frame->bytes.append(m_data.substr(start, pos + length - start));
                frame->bytes.push_back('\x3B');
            }
            return pos + length;
        }
        // Extensions before a control block are skipped; from the control block on they
        // belong to the unit.
        if (kind == BlockKind::Control && !unitStart) {
            unitStart = pos;
            if (frame) {
                // Disposal is taken from bits 2 to 4 of the packed byte at pos+3, and the delay
                // from the word at pos+4.
                frame->disposal = (Byte(pos + 3) >> 2) & 7;
                frame->delay = Word(pos + 4);
            }
        }
        pos += length;
    }
}

std::size_t GifWalker::CountFrames() const {
    if (m_data.size() < kHeaderAndScreen) {
        return 0;
    }
    std::size_t count = 0;
    std::optional<std::size_t> pos = FirstBlock();
    // Each returned position is where the next unit starts.
    while ((pos = WalkUnit(*pos, nullptr))) {
        ++count;
    }
    return count;
}

std::vector<GifFrameStream> GifWalker::ExtractFrames() const {
    std::vector<GifFrameStream> frames;
    if (m_data.size() < kHeaderAndScreen) {
        return frames;
    }
    std::optional<std::size_t> pos = FirstBlock();
    while (true) {
        GifFrameStream frame;
        pos = WalkUnit(*pos, &frame);
        if (!pos) {
            return frames;
        }
        frames.push_back(std::move(frame));
    }
}

std::uint32_t FrameWaitMs(std::uint32_t delay) {
    // A delay of 5 gives 50 ms; a delay of 3 gives 100 ms.
    return delay >= 5 ? static_cast<std::uint32_t>(10u * delay) : 100u;
}

}  // namespace app
