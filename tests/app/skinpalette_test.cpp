#include "app/core/skinpalette.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(SkinPalette, ParsesColoursAndKeepsDefaultsForTheRest) {
    auto palette = app::ParseSkinText(
        "; comment\n[skin]\nface=#000000\n[colours]\r\n face = #102030 \nwindow=#abcdef\n"
        "menu=bad\naccent=#12345\n");
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->face, (app::Rgb{0x10, 0x20, 0x30}));
    EXPECT_EQ(palette->window, (app::Rgb{0xAB, 0xCD, 0xEF}));
    EXPECT_EQ(palette->menu, app::SkinPalette{}.menu);
    EXPECT_EQ(palette->accent, app::SkinPalette{}.accent);
    EXPECT_FALSE(app::ParseSkinText("face=#102030\n"));
    EXPECT_FALSE(app::LoadSkinFile("/no/such/skin.u3"));
}

TEST(SkinPalette, TheFourShippedSkinsLookDifferent) {
    std::set<std::tuple<int, int, int>> faces;
    for (const char* name : {"king", "RisingDragon", "span", "Cyclops"}) {
        std::string path = std::string(MURVEX_SOURCE_DIR) + "/data/skins/" + name + "/skin.u3";
        auto palette = app::LoadSkinFile(path);
        ASSERT_TRUE(palette) << path;
        faces.insert({palette->face.red, palette->face.green, palette->face.blue});
    }
    EXPECT_EQ(faces.size(), 4u);
}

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
    app::SkinPalette same = app::TintPalette(grey, 100, 0.0f);
    EXPECT_EQ(same.face, grey.face);
    app::SkinPalette green = app::TintPalette(grey, 100, 1.0f);
    EXPECT_GT(green.face.green, green.face.red);
    EXPECT_GT(green.face.green, green.face.blue);
    EXPECT_EQ(green.text, grey.text);
    app::Rgb brown = app::ThemeSwatch(200);
    EXPECT_GT(brown.red, brown.green);
    EXPECT_GT(brown.green, brown.blue);
}

}  // namespace
