#pragma once

#include "app/core/startup.h"

namespace app {

class IMessageBox;

// Start-up's needs met by the platform layer: the registry store, shell open, the
// instance lock and the hand-off channel. Error messages go through messageBox.
class PlatformStartupHost final : public IStartupHost {
public:
    explicit PlatformStartupHost(IMessageBox& messageBox) : m_messageBox(messageBox) {}

    bool CanOpenProtocolKey() override;
    void StartHidden(const std::string& path) override;
    platform::MarkerState CreateInstanceMarker() override;
    bool HandOff(const std::optional<platform::HandoffRecord>& record) override;
    void ShowError(const std::string& text) override;

private:
    IMessageBox& m_messageBox;
};

}  // namespace app
