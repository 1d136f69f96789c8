#pragma once

#include "platform/handoff.h"
#include "platform/instance.h"

#include <optional>
#include <string>

namespace app {

class ISettings;

// Name of the instance marker and of the main-window marker with its hand-off channel.
inline constexpr const char* kInstanceName = "DASKO";
// The registrar's file name in the program directory.
inline constexpr const char* kRegistrarName = "zandel";

// What start-up needs from the system before any window exists.
class IStartupHost {
public:
    virtual ~IStartupHost() = default;
    // True when HKEY_CLASSES_ROOT\qov can be opened with full access.
    virtual bool CanOpenProtocolKey() = 0;
    // Starts the program at path (full path) hidden, without waiting; the outcome is ignored.
    virtual void StartHidden(const std::string& path) = 0;
    virtual platform::MarkerState CreateInstanceMarker() = 0;
    // Finds the running instance's main window; false when none is marked. Asks it to restore
    // and raise itself, then delivers record when given, returning once it was handled.
    virtual bool HandOff(const std::optional<platform::HandoffRecord>& record) = 0;
    // A message box with an OK button and the application's caption.
    virtual void ShowError(const std::string& text) = 0;
};

// Starts the registrar when the "qov" key cannot be opened or no search keyword is stored,
// and notes that in "urlreg". The registrar is the one in the program directory, by its full
// path: a bare name would run whatever the working folder or PATH offers.
void CheckProtocolRegistration(ISettings& settings, IStartupHost& host,
                               const std::string& programDir);

enum class InstanceOutcome {
    First,          // this process owns the marker: start normally
    NoWindowFound,  // another process owns it but shows no marked window: start normally too
    HandedOver,     // the running instance got the command line: end this process
    Failed,         // the marker could not be made; the user was told: end this process
};

// Tag 1, the raw command line bytes and a terminating NUL.
platform::HandoffRecord MakeHandoffRecord(const std::string& rawCommandLine);

// The link a first instance was started with, as a second instance would hand it over:
// the record of the raw command line when it names a play or a search (a "vexa" link),
// else nothing. The frame carries it out once the window is up.
std::optional<platform::HandoffRecord> StartupLinkRecord(const std::string& rawCommandLine);

// The single-instance rule. An empty command line only restores and raises the running window.
InstanceOutcome ClaimSingleInstance(IStartupHost& host, const std::string& rawCommandLine);

struct SkinStartup {
    std::string skinPath;        // the stored "skinpath" as it is, else the default skin
    std::optional<float> theme;  // applied with 1.0 when a "theme" is stored
};

SkinStartup ReadSkinStartup(ISettings& settings, const std::string& dataDir);

// The number at the start of text ("50.000000" -> 50); 0 when it does not start with one.
float ThemeValueFromText(const std::string& text);

// The data folder (where the skins lie) + the default skin file.
std::string DefaultSkinPath(const std::string& dataDir);

}  // namespace app
