/*
 * Meets IStartupHost through platform calls. The instance marker and the hand-off are both keyed
 * by kInstanceName, and error text goes to the message box given at construction.
 */
#include "app/core/platformstartuphost.h"

#include "app/core/messagebox.h"
#include "platform/registry.h"
#include "platform/shell.h"

namespace app {

bool PlatformStartupHost::CanOpenProtocolKey() {
    platform::RegKey key;
    // Reports only whether the "qov" key under the classes root opens; the key is closed at once
    // either way.
    bool opened = platform::RegOpenKey(platform::RegKey::ClassesRoot(), "qov", key) ==
                  platform::RegResult::Ok;
    platform::RegCloseKey(key);
    return opened;
}

void PlatformStartupHost::StartHidden(const std::string& path) { platform::ShellOpen(path); }

platform::MarkerState PlatformStartupHost::CreateInstanceMarker() {
    return platform::CreateInstanceMarker(kInstanceName);
}

bool PlatformStartupHost::HandOff(const std::optional<platform::HandoffRecord>& record) {
    return platform::SendHandoff(kInstanceName, record);
}

// An empty caption makes the message box use the application's own.
void PlatformStartupHost::ShowError(const std::string& text) { m_messageBox.Show(text, ""); }

}  // namespace app
