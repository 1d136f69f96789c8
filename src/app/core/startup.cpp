/*
 * Runs the start-up steps. It starts the protocol registrar when needed and wraps the raw command
 * line as a hand-off record. It then claims the single instance or hands the line to the instance
 * already running, and reads the skin path and theme from user.ini. Every outside effect goes
 * through IStartupHost and ISettings.
 */
#include "app/core/startup.h"

#include "app/core/linkhandoff.h"
#include "app/core/settings.h"
#include "platform/codepage.h"

#include <cctype>
#include <variant>
#include <cstdlib>

namespace app {

void CheckProtocolRegistration(ISettings& settings, IStartupHost& host,
                               const std::string& programDir) {
    std::string keyword = settings.ReadText(keys::kSearch, keys::kKeyword, "");
    // The registrar runs when the "qov" key cannot be opened or the stored search keyword is
    // empty.
    if (host.CanOpenProtocolKey() && !keyword.empty()) {
        return;
    }
    // The name is appended directly, so programDir must end with a separator.
    host.StartHidden(programDir + kRegistrarName);
    // StartHidden reports no outcome, so "true" here means only that the registrar was started.
    settings.WriteText(keys::kInstall, keys::kUrlReg, "true");
}

platform::HandoffRecord MakeHandoffRecord(const std::string& rawCommandLine) {
    platform::HandoffRecord record;
    // Tag 1 is the only tag ParseHandoffRecord accepts.
    record.tag = 1;
    record.data = rawCommandLine;
    // The added NUL is where the receiving side's c_str read stops.
    record.data.push_back('\0');
    return record;
}

std::optional<platform::HandoffRecord> StartupLinkRecord(const std::string& rawCommandLine) {
    platform::HandoffRecord record = MakeHandoffRecord(rawCommandLine);
    // The full parse runs here, site check included, so only a line that would play or search is
    // kept; the record is returned, not the parsed link.
    if (std::holds_alternative<std::monostate>(ParseHandoffRecord(record))) {
        return std::nullopt;
    }
    return record;
}

InstanceOutcome ClaimSingleInstance(IStartupHost& host, const std::string& rawCommandLine) {
    switch (host.CreateInstanceMarker()) {
    case platform::MarkerState::Created:
        return InstanceOutcome::First;
    case platform::MarkerState::Failed:
        // Converted to GBK, the encoding IMessageBox expects.
        host.ShowError(platform::Utf8ToGbk("程序出错,请退出后重启！"));
        return InstanceOutcome::Failed;
    case platform::MarkerState::AlreadyExisted:
        break;
    }
    std::optional<platform::HandoffRecord> record;
    // An empty command line still hands off, with no record.
    if (!rawCommandLine.empty()) {
        record = MakeHandoffRecord(rawCommandLine);
    }
    return host.HandOff(record) ? InstanceOutcome::HandedOver : InstanceOutcome::NoWindowFound;
}

std::string DefaultSkinPath(const std::string& dataDir) {
    // The path is appended directly, so dataDir must end with a separator.
    return dataDir + "skins\\king\\skin.u3";
}

float ThemeValueFromText(const std::string& text) {
    // Only the plain decimal form counts: strtod alone would also take "inf", "nan" or hex.
    std::size_t end = 0;
    // Example: "12.5x" stops at 'x' and yields 12.5; ".5" yields 0.5; "-" or "abc" has no digits
    // and yields 0.
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) {
        ++end;
    }
    std::size_t digits = 0;
    auto takeDigits = [&] {
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
            ++end;
            ++digits;
        }
    };
    takeDigits();
    if (end < text.size() && text[end] == '.') {
        ++end;
        takeDigits();
    }
    if (digits == 0) {
        return 0.0f;
    }
    // strtod sees only the accepted prefix.
    return static_cast<float>(std::strtod(text.substr(0, end).c_str(), nullptr));
}

SkinStartup ReadSkinStartup(ISettings& settings, const std::string& dataDir) {
    SkinStartup result;
    result.skinPath = settings.ReadText(keys::kSkin, keys::kSkinPath, "");
    if (result.skinPath.empty()) {
        result.skinPath = DefaultSkinPath(dataDir);
    }
    std::string theme = settings.ReadText(keys::kSkin, keys::kTheme, "");
    // With no stored theme, result.theme keeps the value SkinStartup gives it.
    if (!theme.empty()) {
        result.theme = ThemeValueFromText(theme);
    }
    return result;
}

}  // namespace app
