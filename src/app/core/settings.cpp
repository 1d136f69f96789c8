/*
 * Implements ISettings by passing each call straight to the platform profile functions, with the
 * file path kept at construction. No value is cached, so every read sees the last write.
 */
#include "app/core/settings.h"

#include "platform/profile.h"

namespace app {

std::string ProfileSettings::ReadText(std::string_view section, std::string_view key,
                                      std::string_view defaultValue) {
    return platform::ReadProfileText(section, key, defaultValue, m_file);
}

int ProfileSettings::ReadInt(std::string_view section, std::string_view key, int defaultValue) {
    return platform::ReadProfileInt(section, key, defaultValue, m_file);
}

void ProfileSettings::WriteText(std::string_view section, std::string_view key,
                                std::optional<std::string_view> value) {
    platform::WriteProfileText(section, key, value, m_file);
}

// No separator is inserted, so folders.settings must already end with one.
std::string SettingsPath(const platform::ProgramFolders& folders) { return folders.settings + "user.ini"; }

}  // namespace app
