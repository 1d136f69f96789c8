/*
 * Keeps the proxy settings in the "Proxy" section, with "value" holding address:port and "proxy"
 * the on/off flag. UseProxy and UseNoProxy store the flag and call apply, and ProxyWantedAtStart
 * applies the same usability test when the frame is created.
 */
#include "app/core/proxyrules.h"

#include "app/core/settings.h"

namespace app {

ProxyFields SplitProxyValue(const std::string& value) {
    ProxyFields fields;
    if (value.empty() || value[0] == ':') {
        return fields;
    }
    std::size_t first = value.find(':');
    fields.address = value.substr(0, first);
    if (first != std::string::npos) {
        std::size_t second = value.find(':', first + 1);
        fields.port = value.substr(first + 1, second == std::string::npos
                                                  ? std::string::npos
                                                  : second - first - 1);
    }
    return fields;
}

bool IsUsableProxyValue(const std::string& value) {
    return !value.empty() && value[0] != ':';
}

UseProxyOutcome UseProxy(ISettings& settings, const ApplyProxyFn& apply) {
    // The flag is stored as "true" before the value is checked, so it stays on even when
    // NeedsSettings is returned and nothing is applied.
    settings.WriteText(keys::kProxy, keys::kProxyOn, "true");
    std::string value = settings.ReadText(keys::kProxy, keys::kProxyValue, "");
    if (!IsUsableProxyValue(value)) {
        return UseProxyOutcome::NeedsSettings;
    }
    apply(value);
    return UseProxyOutcome::Switched;
}

void UseNoProxy(ISettings& settings, const ApplyProxyFn& apply) {
    settings.WriteText(keys::kProxy, keys::kProxyOn, "false");
    apply("");
}

bool ProxyWantedAtStart(ISettings& settings) {
    return IsUsableProxyValue(settings.ReadText(keys::kProxy, keys::kProxyValue, "")) &&
           settings.ReadText(keys::kProxy, keys::kProxyOn, "") == "true";
}

void SaveProxyFields(ISettings& settings, const ProxyFields& fields) {
    // Empty fields store ":", which IsUsableProxyValue rejects.
    settings.WriteText(keys::kProxy, keys::kProxyValue, fields.address + ":" + fields.port);
}

}  // namespace app
