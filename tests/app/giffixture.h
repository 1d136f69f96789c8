#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace murvex::test {

// One image of a GIF the tests build: a solid rectangle in palette colour `colour`
// (0 white, 1 red, 2 green, 3 blue).
struct GifImage {
    unsigned left = 0, top = 0, width = 1, height = 1;
    std::optional<std::uint16_t> delay;  // a graphic control block when set
    unsigned disposal = 0;
    std::string between;  // blocks between the control block and the image
    unsigned colour = 1;
};

// A valid GIF89a of the given screen size with a 4-colour global table and the images in
// order, ended by a trailer unless trailer is false.
// An image with neither extra blocks nor a colour of its own (red).
GifImage Image(unsigned left, unsigned top, unsigned width, unsigned height,
               std::optional<std::uint16_t> delay = std::nullopt, unsigned disposal = 0);

std::string BuildGif(unsigned width, unsigned height, const std::vector<GifImage>& images,
                     bool trailer = true);
std::string CommentBlock(const std::string& text);
std::string ApplicationBlock();  // the looping block ("NETSCAPE2.0")

}  // namespace murvex::test
