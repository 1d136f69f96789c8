#pragma once

#include <string>

namespace app {

class ISettings;

// Control ids of the theme dialog (resource 156).
namespace themeids {
inline constexpr int kSkinGroup = 1001;
inline constexpr int kSkinDefault = 1002;
inline constexpr int kSkinRisingDragon = 1003;
inline constexpr int kSkinSpan = 1004;
inline constexpr int kSkinCyclops = 1010;
inline constexpr int kColourViolet = 1005;
inline constexpr int kColourBlueGreen = 1006;
inline constexpr int kColourBrown = 1007;
inline constexpr int kColourGreen = 1008;
}  // namespace themeids

struct SkinRadio {
    int id;
    const char* labelUtf8;
    const char* file;  // relative to the data folder
};

struct ColourRadio {
    int id;
    int bitmap;  // the colour picture's resource id
    float theme;
};

// In the dialog's order (1004 and 1010 share their label).
inline constexpr SkinRadio kSkinRadios[] = {
    {themeids::kSkinDefault, "默认皮肤", "skins\\king\\skin.u3"},
    {themeids::kSkinRisingDragon, "喜庆节日", "skins\\RisingDragon\\skin.u3"},
    {themeids::kSkinSpan, "结实银色", "skins\\span\\skin.u3"},
    {themeids::kSkinCyclops, "结实银色", "skins\\Cyclops\\skin.u3"},
};

// Row by row: top left, top right, bottom left, bottom right.
inline constexpr ColourRadio kColourRadios[] = {
    {themeids::kColourViolet, 158, 5.0f},
    {themeids::kColourBlueGreen, 159, 50.0f},
    {themeids::kColourGreen, 161, 100.0f},
    {themeids::kColourBrown, 160, 200.0f},
};

// What the skin engine offers the theme dialog.
class ISkinChanger {
public:
    virtual ~ISkinChanger() = default;
    virtual void LoadSkin(const std::string& path) = 0;
    virtual void ApplyTheme(float theme, float strength) = 0;
};

// The theme dialog's picks: nothing is applied until OK.
class CThemeChoice {
public:
    explicit CThemeChoice(std::string dataDir) : m_dataDir(std::move(dataDir)) {}

    // A click on one of the skin or colour radios; other ids are ignored.
    void OnRadio(int id);

    // OK: a picked skin is stored (dropping any stored "theme") and loaded; then a picked
    // colour is stored with "%f" and applied with 1.0. Nothing picked changes nothing.
    void Commit(ISettings& settings, ISkinChanger& skins) const;

    std::string m_strSkinPath;  // empty: no skin picked
    float m_fTheme = -1.0f;     // negative: no colour picked

private:
    std::string m_dataDir;
};

// The theme value as the file keeps it: six decimals.
std::string FormatTheme(float theme);

}  // namespace app
