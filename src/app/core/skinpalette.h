#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};

// The colours a skin gives the program's windows. A skin.u3 file is INI text:
//   [colours]
//   face=#D4D0C8      panels, dialogs, the frame      window=#FFFFFF  trees, edits, lists
//   text=#000000      text on both                    accent=#0A246A  tabs, selection
//   menu=#D4D0C8      the menu bar
// Missing keys keep the plain look's colours.
struct SkinPalette {
    Rgb face{0xD4, 0xD0, 0xC8};
    Rgb window{0xFF, 0xFF, 0xFF};
    Rgb text{0x00, 0x00, 0x00};
    Rgb accent{0x0A, 0x24, 0x6A};
    Rgb menu{0xD4, 0xD0, 0xC8};
    bool operator==(const SkinPalette&) const = default;
};

// "#RRGGBB" -> colour; std::nullopt for anything else.
std::optional<Rgb> ParseColour(const std::string& text);

// The palette a skin file's text describes; std::nullopt when it holds no [colours] section.
std::optional<SkinPalette> ParseSkinText(const std::string& text);

// Larger files are no skin files.
inline constexpr std::size_t kMaxSkinFileBytes = 64 * 1024;

// Reads and parses the skin file at path (a program path); std::nullopt when unreadable,
// larger than kMaxSkinFileBytes or no regular file.
std::optional<SkinPalette> LoadSkinFile(const std::string& path);

// Hue (degrees) a theme value tints with: 5 violet, 50 blue-green, 100 green, 200 brown.
double ThemeHue(float theme);

// The palette tinted towards the theme's hue; strength 0 leaves it, 1 tints fully. Lightness
// is kept, so text stays readable; the text colour itself is not tinted.
SkinPalette TintPalette(const SkinPalette& base, float theme, float strength);

// The colour of the theme's swatch in the theme dialog.
Rgb ThemeSwatch(float theme);

// How well two colours set each other apart: 1 (the same lightness) to 21 (black on white).
double ContrastRatio(Rgb a, Rgb b);

// Text colour for a surface: the skin's own text colour where it reads well on the surface
// (contrast 4.5 or more), else near-white on a dark surface and near-black on a light one.
Rgb ReadableTextOn(Rgb surface, Rgb preferred);
inline constexpr double kReadableContrast = 4.5;

}  // namespace app
