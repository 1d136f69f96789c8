/*
 * Checks CThemeChoice: OnRadio maps each radio id to either a skin file under the program folder
 * or a theme value, and Commit stores and applies only what was picked. RecordingSkins logs each
 * LoadSkin and ApplyTheme call, using FormatTheme's six-decimal text.
 */
#include "app/core/themechoice.h"
#include "memorysettings.h"

#include <gtest/gtest.h>

namespace {

struct RecordingSkins : app::ISkinChanger {
    std::vector<std::string> calls;
    void LoadSkin(const std::string& path) override { calls.push_back("load " + path); }
    void ApplyTheme(float theme, float strength) override {
        calls.push_back("theme " + app::FormatTheme(theme) + " " + app::FormatTheme(strength));
    }
};

const std::string kDir = "/p/";

// For a skin radio the theme stays -1, and for a theme radio the skin path stays empty. 1001 sets
// neither.
TEST(ThemeChoice, EachRadioPicksItsSkinFileOrThemeValue) {
    struct Case {
        int id;
        const char* skin;
        float theme;
    } cases[] = {
        {1002, "/p/skins\\king\\skin.u3", -1}, {1003, "/p/skins\\RisingDragon\\skin.u3", -1},
        {1004, "/p/skins\\span\\skin.u3", -1}, {1010, "/p/skins\\Cyclops\\skin.u3", -1},
        {1005, "", 5},                         {1006, "", 50},
        {1008, "", 100},                       {1007, "", 200},
        {1001, "", -1},
    };
    for (const Case& c : cases) {
        app::CThemeChoice choice(kDir);
        choice.OnRadio(c.id);
        EXPECT_EQ(choice.m_strSkinPath, c.skin) << c.id;
        EXPECT_EQ(choice.m_fTheme, c.theme) << c.id;
    }
}

// Each case starts with a stored theme of 100, so a deletion shows up in the log.
TEST(ThemeChoice, OkStoresAndAppliesWhatWasPicked) {
    struct Case {
        std::vector<int> radios;
        std::vector<std::string> writes, calls;
    } cases[] = {
        {{}, {}, {}},
        {{1003},
         {"skin/skinpath=/p/skins\\RisingDragon\\skin.u3", "skin/theme deleted"},
         {"load /p/skins\\RisingDragon\\skin.u3"}},
        {{1006}, {"skin/theme=50.000000"}, {"theme 50.000000 1.000000"}},
        {{1007, 1004, 1005},
         {"skin/skinpath=/p/skins\\span\\skin.u3", "skin/theme deleted", "skin/theme=5.000000"},
         {"load /p/skins\\span\\skin.u3", "theme 5.000000 1.000000"}},
    };
    for (const Case& c : cases) {
        app::CThemeChoice choice(kDir);
        for (int id : c.radios) {
            choice.OnRadio(id);
        }
        murvex::test::MemorySettings settings;
        settings.Set("skin", "theme", "100.000000");
        RecordingSkins skins;
        // Nothing picked writes and applies nothing. A picked skin stores its path and then
        // deletes the stored theme, and a theme picked later is still written and applied at
        // strength 1 after the skin loads.
        choice.Commit(settings, skins);
        EXPECT_EQ(settings.writes, c.writes);
        EXPECT_EQ(skins.calls, c.calls);
    }
}

}  // namespace
