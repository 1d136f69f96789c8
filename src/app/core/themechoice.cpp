/*
 * Keeps the theme dialog's picks until OK: OnRadio maps a radio id to a skin path or colour value,
 * and Commit stores each pick, then loads or applies it.
 */
#include "app/core/themechoice.h"

#include "app/core/settings.h"

#include <cstdio>

namespace app {

void CThemeChoice::OnRadio(int id) {
    for (const SkinRadio& radio : kSkinRadios) {
        if (radio.id == id) {
            m_strSkinPath = m_dataDir + radio.file;
        }
    }
    for (const ColourRadio& radio : kColourRadios) {
        if (radio.id == id) {
            m_fTheme = radio.theme;
        }
    }
}

void CThemeChoice::Commit(ISettings& settings, ISkinChanger& skins) const {
    if (!m_strSkinPath.empty()) {
        settings.WriteText(keys::kSkin, keys::kSkinPath, m_strSkinPath);
        // A picked skin drops the stored colour; a colour picked too is written back just below.
        settings.WriteText(keys::kSkin, keys::kTheme, std::nullopt);
        skins.LoadSkin(m_strSkinPath);
    }
    if (m_fTheme >= 0) {
        settings.WriteText(keys::kSkin, keys::kTheme, FormatTheme(m_fTheme));
        skins.ApplyTheme(m_fTheme, 1.0f);
    }
}

std::string FormatTheme(float theme) {
    char text[64];
    // 50.0 becomes "50.000000", which ThemeValueFromText reads back as 50.
    std::snprintf(text, sizeof text, "%f", static_cast<double>(theme));
    return text;
}

}  // namespace app
