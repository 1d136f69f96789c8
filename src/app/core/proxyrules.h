#pragma once

#include <functional>
#include <string>

namespace app {

class ISettings;

// Sets the process-wide proxy option; the empty text means direct access.
using ApplyProxyFn = std::function<void(const std::string& hostPort)>;

// The stored server split as the proxy dialog shows it: the address before the first ':'
// and the port between the first and the second. A value starting with ':' shows nothing.
struct ProxyFields {
    std::string address;
    std::string port;
};

ProxyFields SplitProxyValue(const std::string& value);

// True when the stored "value" names a server. A value without an address (":" after saving
// empty fields) counts as none: used as a proxy it would break every page at every start.
bool IsUsableProxyValue(const std::string& value);

enum class UseProxyOutcome {
    Switched,       // the proxy option is set; tick "使用代理", clear "不使用代理"
    NeedsSettings,  // no server stored: open the proxy dialog, leave the ticks
};

// "使用代理": stores "proxy" = "true" and switches to the stored server when there is one.
UseProxyOutcome UseProxy(ISettings& settings, const ApplyProxyFn& apply);

// "不使用代理": stores "proxy" = "false" and switches to direct access.
void UseNoProxy(ISettings& settings, const ApplyProxyFn& apply);

// At frame creation: the stored server is used when there is one and "proxy" is "true".
bool ProxyWantedAtStart(ISettings& settings);

// The proxy dialog's "保存": stores "value" = address ":" port, as typed.
void SaveProxyFields(ISettings& settings, const ProxyFields& fields);

}  // namespace app
