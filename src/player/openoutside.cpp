/*
 * Routes page requests to open an address in the desktop's browser: each view keeps the time of
 * its last click or key press on itself, a script message from the view is checked against that
 * and the shared gate, and only then goes, as GBK, to the replaceable opener.
 */
#include "player/openoutside.h"

#include "platform/codepage.h"
#include "platform/shell.h"
#include "player/outsidegate.h"
#include "player/webaddress.h"

#include <webkit2/webkit2.h>


namespace {

std::function<void(const std::string&)> g_openOutside = [](const std::string& address) {
    platform::ShellOpen(address);
};
// One gate for both messages and OpenOutside, so the one-second spacing covers them together.
OutsideOpenGate g_gate;  // GUI thread only, as the engine's signals are

constexpr const char* kLastGestureKey = "murvex-last-gesture";

gboolean NoteGesture(GtkWidget* view, GdkEvent*, gpointer) {
    // The steady clock's tick count is kept on the view; setting it again frees the earlier value
    // through g_free.
    auto* when = g_new(gint64, 1);
    *when = OutsideOpenGate::Clock::now().time_since_epoch().count();
    g_object_set_data_full(G_OBJECT(view), kLastGestureKey, when, g_free);
    return FALSE;  // the page still gets the click or the key
}

std::optional<OutsideOpenGate::Clock::time_point> LastGesture(WebKitWebView* view) {
    auto* when = static_cast<gint64*>(g_object_get_data(G_OBJECT(view), kLastGestureKey));
    // No click or key press yet: AllowMessage then refuses.
    if (when == nullptr) {
        return std::nullopt;
    }
    return OutsideOpenGate::Clock::time_point(OutsideOpenGate::Clock::duration(*when));
}

void OnOpenOutsideMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    auto* view = WEBKIT_WEB_VIEW(data);
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    if (!jsc_value_is_string(value)) {
        return;
    }
    gchar* text = jsc_value_to_string(value);
    const std::string address = text;
    g_free(text);
    // A view with no address yet is checked as "".
    const char* shown = webkit_web_view_get_uri(view);
    if (!IsWebAddress(address) ||
        !g_gate.AllowMessage(shown ? shown : "", LastGesture(view), OutsideOpenGate::Clock::now())) {
        return;
    }
    g_openOutside(platform::Utf8ToGbk(address));
}

}  // namespace

void ListenForOpenOutside(WebKitWebView* view) {
    WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
    // Tied to the view: no message reaches a view that is gone.
    g_signal_connect_object(manager, "script-message-received::openOutside", G_CALLBACK(OnOpenOutsideMessage),
                            view, GConnectFlags(0));
    // Registering the name makes window.webkit.messageHandlers.openOutside exist in the view's
    // pages; the handler above is already connected.
    webkit_user_content_manager_register_script_message_handler(manager, "openOutside");
    g_signal_connect(view, "button-release-event", G_CALLBACK(NoteGesture), nullptr);
    g_signal_connect(view, "key-press-event", G_CALLBACK(NoteGesture), nullptr);
}

bool OpenOutside(const std::string& utf8Address) {
    // Unlike a message, there is no page or gesture check here: only the address and the spacing.
    if (!IsWebAddress(utf8Address) || !g_gate.AllowOpening(OutsideOpenGate::Clock::now())) {
        return false;
    }
    g_openOutside(platform::Utf8ToGbk(utf8Address));
    return true;
}

void SetOutsideOpener(std::function<void(const std::string&)> open) { g_openOutside = std::move(open); }
