#include "player/openoutside.h"

#include "platform/codepage.h"
#include "platform/shell.h"
#include "player/webaddress.h"

#include <webkit2/webkit2.h>

namespace {

std::function<void(const std::string&)> g_openOutside = [](const std::string& address) {
    platform::ShellOpen(address);
};

void OnOpenOutsideMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    if (!jsc_value_is_string(value)) {
        return;
    }
    gchar* text = jsc_value_to_string(value);
    const std::string address = text;
    g_free(text);
    OpenOutside(address);
}

}  // namespace

void ListenForOpenOutside(WebKitWebView* view) {
    WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
    g_signal_connect(manager, "script-message-received::openOutside", G_CALLBACK(OnOpenOutsideMessage), nullptr);
    webkit_user_content_manager_register_script_message_handler(manager, "openOutside");
}

void OpenOutside(const std::string& utf8Address) {
    if (IsWebAddress(utf8Address)) {
        g_openOutside(platform::Utf8ToGbk(utf8Address));
    }
}

void SetOutsideOpener(std::function<void(const std::string&)> open) { g_openOutside = std::move(open); }
