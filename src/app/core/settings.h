#pragma once

#include "platform/folders.h"

#include <optional>
#include <string>
#include <string_view>

namespace app {

// The keys of user.ini, exactly as the file names them ("MiniWinHight" included).
namespace keys {
inline constexpr const char* kSearch = "Search";
inline constexpr const char* kKeyword = "keyword";
inline constexpr const char* kInstall = "install";
inline constexpr const char* kUrlReg = "urlreg";
inline constexpr const char* kSkin = "skin";
inline constexpr const char* kSkinPath = "skinpath";
inline constexpr const char* kTheme = "theme";
inline constexpr const char* kProxy = "Proxy";
inline constexpr const char* kProxyValue = "value";
inline constexpr const char* kProxyOn = "proxy";
inline constexpr const char* kWindow = "Window";
inline constexpr const char* kMiniWinHight = "MiniWinHight";
}  // namespace keys

// The settings file as the application shell uses it. Nothing is cached: every call goes
// to the file, so a value written anywhere is seen by the next read.
class ISettings {
public:
    virtual ~ISettings() = default;
    virtual std::string ReadText(std::string_view section, std::string_view key,
                                 std::string_view defaultValue = "") = 0;
    virtual int ReadInt(std::string_view section, std::string_view key, int defaultValue) = 0;
    // std::nullopt deletes the key. Write failures are ignored by every caller.
    virtual void WriteText(std::string_view section, std::string_view key,
                           std::optional<std::string_view> value) = 0;
};

// user.ini in the settings folder, through the private-profile functions.
class ProfileSettings final : public ISettings {
public:
    explicit ProfileSettings(std::string file) : m_file(std::move(file)) {}

    std::string ReadText(std::string_view section, std::string_view key,
                         std::string_view defaultValue = "") override;
    int ReadInt(std::string_view section, std::string_view key, int defaultValue) override;
    void WriteText(std::string_view section, std::string_view key,
                   std::optional<std::string_view> value) override;

    const std::string& file() const { return m_file; }

private:
    std::string m_file;
};

// The settings folder (the program folder when it is portable) + "user.ini".
std::string SettingsPath(const platform::ProgramFolders& folders);

}  // namespace app
