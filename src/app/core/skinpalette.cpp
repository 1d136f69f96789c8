/*
 * Reads skin files into palettes and colours them by theme. ParseSkinText lays "#RRGGBB" values
 * from the [colours] section over the default palette, and LoadSkinFile reads at most
 * kMaxSkinFileBytes before parsing. TintPalette converts a colour to HSL, sets the theme's hue,
 * pulls saturation towards 0.45 by the strength and converts back, so lightness is kept.
 * ContrastRatio and ReadableTextOn use sRGB relative luminance to choose a text colour.
 */
#include "app/core/skinpalette.h"

#include "platform/smallfile.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace app {

namespace {

// Hue in degrees from 0 to below 360; saturation and lightness from 0 to 1.
struct Hsl {
    double hue, saturation, lightness;
};

Hsl ToHsl(Rgb c) {
    double r = c.red / 255.0, g = c.green / 255.0, b = c.blue / 255.0;
    double high = std::max({r, g, b}), low = std::min({r, g, b});
    double lightness = (high + low) / 2;
    double delta = high - low;
    // Greys have no hue; returning early also avoids dividing by zero below.
    if (delta == 0) {
        return {0, 0, lightness};
    }
    double saturation = delta / (1 - std::fabs(2 * lightness - 1));
    // Red (255,0,0) gives hue 0, saturation 1, lightness 0.5; blue gives (0 - 0) / 1 + 4 = 4,
    // which becomes 240 degrees. fmod keeps the sign of a negative (g - b), which the +360 below
    // corrects.
    double hue = high == r ? std::fmod((g - b) / delta, 6.0) : high == g ? (b - r) / delta + 2
                                                                         : (r - g) / delta + 4;
    hue *= 60;
    if (hue < 0) {
        hue += 360;
    }
    return {hue, saturation, lightness};
}

Rgb FromHsl(Hsl c) {
    double chroma = (1 - std::fabs(2 * c.lightness - 1)) * c.saturation;
    // h must lie in [0, 6); a hue of 360 or more would fall through to the last sector.
    double h = c.hue / 60;
    double x = chroma * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    if (h < 1) { r = chroma; g = x; }
    else if (h < 2) { r = x; g = chroma; }
    else if (h < 3) { g = chroma; b = x; }
    else if (h < 4) { g = x; b = chroma; }
    else if (h < 5) { r = x; b = chroma; }
    else { r = chroma; b = x; }
    double m = c.lightness - chroma / 2;
    auto channel = [m](double v) {
        // Rounding can land just outside 0..255, hence the clamp before narrowing.
        return static_cast<std::uint8_t>(std::clamp(std::lround((v + m) * 255), 0L, 255L));
    };
    return {channel(r), channel(g), channel(b)};
}

std::string Trim(const std::string& text) {
    // Stripping '\r' lets files saved with CRLF line ends parse the same as others.
    std::size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) {
        return "";
    }
    std::size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

Rgb Tint(Rgb colour, double hue, double strength) {
    Hsl hsl = ToHsl(colour);
    hsl.hue = hue;
    // Lightness is left alone. At strength 1 saturation becomes 0.45; a grey at strength 0.3 gets
    // 0.135.
    hsl.saturation = hsl.saturation * (1 - strength) + 0.45 * strength;
    return FromHsl(hsl);
}

}  // namespace

std::optional<Rgb> ParseColour(const std::string& text) {
    if (text.size() != 7 || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        return std::nullopt;
    }
    unsigned long value = std::stoul(text.substr(1), nullptr, 16);
    // "#0A246A" gives 0x0A246A; each shift plus the uint8 cast keeps one byte: 0x0A, 0x24, 0x6A.
    return Rgb{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
               static_cast<std::uint8_t>(value)};
}

std::optional<SkinPalette> ParseSkinText(const std::string& text) {
    SkinPalette palette;
    bool inColours = false, sawColours = false;
    // An editor may have put a UTF-8 byte-order mark in front of the first section.
    std::istringstream lines(text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text);
    std::string line;
    while (std::getline(lines, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';') {
            continue;
        }
        if (line[0] == '[') {
            // Section names must match exactly, case included; any other section turns colour
            // reading off until "[colours]" comes again.
            inColours = line == "[colours]";
            sawColours = sawColours || inColours;
            continue;
        }
        std::size_t equals = line.find('=');
        if (!inColours || equals == std::string::npos) {
            continue;
        }
        std::optional<Rgb> colour = ParseColour(Trim(line.substr(equals + 1)));
        std::string key = Trim(line.substr(0, equals));
        Rgb* target = key == "face"     ? &palette.face
                      : key == "window" ? &palette.window
                      : key == "text"   ? &palette.text
                      : key == "accent" ? &palette.accent
                      : key == "menu"   ? &palette.menu
                                        : nullptr;
        // Unknown keys and values that are not "#RRGGBB" are skipped; a repeated key keeps its
        // last valid value.
        if (target && colour) {
            *target = *colour;
        }
    }
    // A [colours] header with no usable lines still counts and yields the default palette.
    if (!sawColours) {
        return std::nullopt;
    }
    return palette;
}

std::optional<SkinPalette> LoadSkinFile(const std::string& path) {
    // The stored skin path is used as it stands: it may name anything, a device that never
    // ends or a pipe that never answers among them. A skin is a few lines of text.
    std::string text;
    // Any state other than Read, including a file that is too large, gives no palette.
    if (platform::ReadSmallFile(path, kMaxSkinFileBytes, text) != platform::SmallFileState::Read) {
        return std::nullopt;
    }
    return ParseSkinText(text);
}

double ThemeHue(float theme) {
    // Theme 50 gives 210 and theme 200 gives 30; theme 300 gives fmod(-90, 360) = -90, which
    // becomes 270 on the next line.
    double hue = std::fmod(270.0 - 1.2 * static_cast<double>(theme), 360.0);
    return hue < 0 ? hue + 360.0 : hue;
}

SkinPalette TintPalette(const SkinPalette& base, float theme, float strength) {
    double hue = ThemeHue(theme);
    // Strength outside 0..1 is taken as the nearer end; the text colour is copied from base
    // untinted.
    double k = std::clamp(static_cast<double>(strength), 0.0, 1.0);
    SkinPalette tinted = base;
    tinted.face = Tint(base.face, hue, k);
    tinted.window = Tint(base.window, hue, k * 0.3);  // keep trees and edits nearly white
    tinted.accent = Tint(base.accent, hue, k);
    tinted.menu = Tint(base.menu, hue, k);
    return tinted;
}

// Fixed saturation 0.55 and lightness 0.45, so swatches differ only in hue.
Rgb ThemeSwatch(float theme) { return FromHsl({ThemeHue(theme), 0.55, 0.45}); }

namespace {

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double Luminance(Rgb c) {
    auto linear = [](std::uint8_t value) {
        const double v = value / 255.0;
        // The sRGB curve from encoded value to linear light; 0.03928 is where its linear part
        // ends.
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // Green weighs most: pure green has luminance 0.7152, pure blue 0.0722.
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

constexpr Rgb kLightText{0xF5, 0xF5, 0xF5};
constexpr Rgb kDarkText{0x10, 0x10, 0x10};

}  // namespace

double ContrastRatio(Rgb a, Rgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The 0.05 terms keep black from dividing by zero. Black on white gives 1.05 / 0.05 = 21, and
    // the order of a and b does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb ReadableTextOn(Rgb surface, Rgb preferred) {
    if (ContrastRatio(surface, preferred) >= kReadableContrast) {
        return preferred;
    }
    // On a tie, near-white wins.
    return ContrastRatio(surface, kLightText) >= ContrastRatio(surface, kDarkText) ? kLightText : kDarkText;
}

}  // namespace app
