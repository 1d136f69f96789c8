/*
 * Checks the skin palette. ParseSkinText reads "#rrggbb" colours from the [colours] section and
 * keeps defaults for anything missing or malformed, and LoadSkinFile reads the four shipped skins.
 * TintPalette, ThemeHue and ThemeSwatch shift colours toward a theme hue. The last test requires
 * ReadableTextOn to reach kReadableContrast on the face and window of every shipped skin, both
 * plain and tinted.
 */
#include "app/core/skinpalette.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(SkinPalette, ParsesColoursAndKeepsDefaultsForTheRest) {
    // The text mixes a comment line, a face entry in another section that must be ignored, CRLF
    // line ends, spaces around key and value, a non-colour value and a five-digit colour.
    auto palette = app::ParseSkinText(
        "; comment\n[skin]\nface=#000000\n[colours]\r\n face = #102030 \nwindow=#abcdef\n"
        "menu=bad\naccent=#12345\n");
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->face, (app::Rgb{0x10, 0x20, 0x30}));
    EXPECT_EQ(palette->window, (app::Rgb{0xAB, 0xCD, 0xEF}));
    EXPECT_EQ(palette->menu, app::SkinPalette{}.menu);
    EXPECT_EQ(palette->accent, app::SkinPalette{}.accent);
    // Without a [colours] section there is no palette at all, not a default one.
    EXPECT_FALSE(app::ParseSkinText("face=#102030\n"));
    // A missing file gives no palette.
    EXPECT_FALSE(app::LoadSkinFile("/no/such/skin.u3"));
}

TEST(SkinPalette, TheFourShippedSkinsLookDifferent) {
    std::set<std::tuple<int, int, int>> faces;
    // Four distinct face colours show that each file is really read, not replaced by a shared
    // default.
    for (const char* name : {"king", "RisingDragon", "span", "Cyclops"}) {
        std::string path = std::string(MURVEX_SOURCE_DIR) + "/data/skins/" + name + "/skin.u3";
        auto palette = app::LoadSkinFile(path);
        ASSERT_TRUE(palette) << path;
        faces.insert({palette->face.red, palette->face.green, palette->face.blue});
    }
    EXPECT_EQ(faces.size(), 4u);
}

// Theme values map to hues in degrees: 5 to 264, 50 to 210, 100 to 150, 200 to 30 and 400 to 150.
TEST(SkinPalette, ThemeValuesTintTowardsTheirColours) {
    struct Case {
        float theme;
        double hue;
    } cases[] = {{5, 264}, {50, 210}, {100, 150}, {200, 30}, {400, 150}};
    for (const Case& c : cases) {
        EXPECT_NEAR(app::ThemeHue(c.theme), c.hue, 0.01) << c.theme;
    }
    app::SkinPalette grey;
    grey.face = {200, 200, 200};
    // Strength 0 leaves the face unchanged, while strength 1 at theme 100 (hue 150) makes green
    // the largest channel.
    app::SkinPalette same = app::TintPalette(grey, 100, 0.0f);
    EXPECT_EQ(same.face, grey.face);
    app::SkinPalette green = app::TintPalette(grey, 100, 1.0f);
    EXPECT_GT(green.face.green, green.face.red);
    EXPECT_GT(green.face.green, green.face.blue);
    // Tinting leaves the text colour as it was.
    EXPECT_EQ(green.text, grey.text);
    // ThemeSwatch(200), at hue 30, gives red above green above blue.
    app::Rgb brown = app::ThemeSwatch(200);
    EXPECT_GT(brown.red, brown.green);
    EXPECT_GT(brown.green, brown.blue);
}

TEST(SkinPalette, TextReadsWellOnEverySkinAndThemeColour) {
    // The skin's own text colour where it reads, the light or the dark one where it does not.
    const struct {
        app::Rgb surface, preferred, expected;
    } cases[] = {
        {{0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}},
        {{0x3A, 0x3F, 0x47}, {0xF0, 0xF0, 0xF0}, {0xF0, 0xF0, 0xF0}},
        {{0xB8, 0x32, 0x2A}, {0x2A, 0x0A, 0x05}, {0xF5, 0xF5, 0xF5}},  // dark text on festive red
        {{0x40, 0x20, 0x60}, {0x00, 0x00, 0x00}, {0xF5, 0xF5, 0xF5}},  // black on dark violet
        {{0xE0, 0xE0, 0xE0}, {0xFF, 0xFF, 0xFF}, {0x10, 0x10, 0x10}},  // white on light grey
    };
    // The preferred colour is kept where it reads. Otherwise the fallback is near-white F5 on dark
    // surfaces and near-black 10 on light ones, as the last three cases show.
    for (const auto& c : cases) {
        EXPECT_EQ(app::ReadableTextOn(c.surface, c.preferred), c.expected);
    }
    // The ratio runs from 21 for black on white down to 1 for identical colours.
    EXPECT_NEAR(app::ContrastRatio({0, 0, 0}, {0xFF, 0xFF, 0xFF}), 21.0, 1e-9);
    EXPECT_NEAR(app::ContrastRatio({0x80, 0x80, 0x80}, {0x80, 0x80, 0x80}), 1.0, 1e-9);

    for (const char* name : {"king", "RisingDragon", "span", "Cyclops"}) {
        auto skin = app::LoadSkinFile(std::string(MURVEX_SOURCE_DIR) + "/data/skins/" + name + "/skin.u3");
        ASSERT_TRUE(skin) << name;
        for (float theme : {-1.0f, 5.0f, 50.0f, 100.0f, 200.0f}) {
            // A theme of -1 stands for the skin as loaded, without tinting.
            const app::SkinPalette palette = theme < 0 ? *skin : app::TintPalette(*skin, theme, 1.0f);
            for (app::Rgb surface : {palette.face, palette.window}) {
                EXPECT_GE(app::ContrastRatio(surface, app::ReadableTextOn(surface, palette.text)),
                          app::kReadableContrast)
                    << name << " " << theme;
            }
        }
    }
}

}  // namespace
