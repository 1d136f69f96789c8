/*
 * Builds small GIF89a streams for tests. Each has a header with a four-colour global table, then
 * for each image an optional control block, any bytes placed between, a descriptor and
 * solid-colour LZW data, and last an optional trailer.
 */
#include "giffixture.h"

namespace murvex::test {

namespace {

void PutWord(std::string& out, unsigned value) {
    // Writes the low byte first, as GIF stores its 16-bit fields, and only the low 16 bits of
    // value.
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// LZW data for count pixels of one colour with minimum code size 2: a clear code before
// every pixel keeps the code width at 3 bits, which keeps the encoder trivial.
std::string SolidLzw(std::size_t count, unsigned colour) {
    std::string bytes;
    unsigned buffer = 0, bits = 0;
    // Codes are packed from the low bit up. For example, 4 pixels give 8 codes plus the end code
    // 5, which makes 27 bits written as 4 bytes.
    auto put = [&](unsigned code) {
        buffer |= code << bits;
        bits += 3;
        while (bits >= 8) {
            bytes.push_back(static_cast<char>(buffer & 0xFF));
            buffer >>= 8;
            bits -= 8;
        }
    };
    for (std::size_t i = 0; i < count; ++i) {
        put(4);
        put(colour);
    }
    put(5);
    if (bits > 0) {
        bytes.push_back(static_cast<char>(buffer & 0xFF));
    }
    std::string blocks;
    // The data goes out in sub-blocks of at most 255 bytes, each led by its length, and a
    // zero-length block ends them.
    for (std::size_t at = 0; at < bytes.size(); at += 255) {
        std::string part = bytes.substr(at, 255);
        blocks.push_back(static_cast<char>(part.size()));
        blocks += part;
    }
    blocks.push_back('\0');
    return blocks;
}

}  // namespace

std::string BuildGif(unsigned width, unsigned height, const std::vector<GifImage>& images,
                     bool trailer) {
    std::string gif = "GIF89a";
    PutWord(gif, width);
    PutWord(gif, height);
    gif += '\x81';  // global table of 4 colours
    gif += '\0';
    gif += '\0';
    // Built with an explicit length because the table holds zero bytes, which would end a C
    // string.
    gif += std::string("\xFF\xFF\xFF\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF", 12);
    for (const GifImage& image : images) {
        if (image.delay) {
            gif += "\x21\xF9\x04";
            // Disposal sits in bits 2 to 4 of the packed byte. The two zero bytes after the delay
            // are the transparent index and the block terminator.
            gif += static_cast<char>((image.disposal & 7) << 2);
            PutWord(gif, *image.delay);
            gif += '\0';
            gif += '\0';
        }
        gif += image.between;
        gif += '\x2C';
        PutWord(gif, image.left);
        PutWord(gif, image.top);
        PutWord(gif, image.width);
        PutWord(gif, image.height);
        gif += '\0';
        gif += '\x02';
        gif += SolidLzw(static_cast<std::size_t>(image.width) * image.height, image.colour);
    }
    if (trailer) {
        gif += '\x3B';
    }
    return gif;
}

GifImage Image(unsigned left, unsigned top, unsigned width, unsigned height,
               std::optional<std::uint16_t> delay, unsigned disposal) {
    GifImage image;
    image.left = left;
    image.top = top;
    image.width = width;
    image.height = height;
    image.delay = delay;
    image.disposal = disposal;
    return image;
}

std::string CommentBlock(const std::string& text) {
    std::string block = "\x21\xFE";
    // The text goes into a single sub-block, so its size must fit in one byte.
    block += static_cast<char>(text.size());
    block += text;
    block += '\0';
    return block;
}

std::string ApplicationBlock() {
    return std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
}

}  // namespace murvex::test
