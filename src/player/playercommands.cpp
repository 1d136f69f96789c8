#include "player/playercommands.h"

#include <webkit2/webkit2.h>

namespace {

std::function<void(const std::string&)> g_handle;

// Only the program's own pages (the player's message page) may ask; a site's page in the
// same view may not.
bool ShowsBuiltInPage(WebKitWebView* view) {
    const char* shown = webkit_web_view_get_uri(view);
    return shown != nullptr && g_str_has_prefix(shown, "res:");
}

void OnPlayerCommand(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    if (!ShowsBuiltInPage(WEBKIT_WEB_VIEW(data))) {
        return;
    }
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
    // Tied to the view: no message reaches a view that is gone.
    g_signal_connect_object(manager, "script-message-received::playerCommand", G_CALLBACK(OnPlayerCommand), view,
                            GConnectFlags(0));
    webkit_user_content_manager_register_script_message_handler(manager, "playerCommand");
}

void SetPlayerCommandHandler(std::function<void(const std::string& command)> handle) {
    g_handle = std::move(handle);
}
