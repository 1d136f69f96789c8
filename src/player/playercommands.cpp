#include "player/playercommands.h"

#include <webkit2/webkit2.h>

namespace {

std::function<void(const std::string&)> g_handle;

void OnPlayerCommand(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    if (!jsc_value_is_string(value) || !g_handle) {
        return;
    }
    gchar* text = jsc_value_to_string(value);
    const std::string command = text;
    g_free(text);
    if (command == "external" || command == "openPage") {
        g_handle(command);
    }
}

}  // namespace

void ListenForPlayerCommands(WebKitWebView* view) {
    WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
    g_signal_connect(manager, "script-message-received::playerCommand", G_CALLBACK(OnPlayerCommand), nullptr);
    webkit_user_content_manager_register_script_message_handler(manager, "playerCommand");
}

void SetPlayerCommandHandler(std::function<void(const std::string& command)> handle) {
    g_handle = std::move(handle);
}
