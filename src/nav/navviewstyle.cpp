/*
 * Shrinks the navigation pane's controls: the first call installs a screen-wide CSS provider whose
 * rules match only widgets below one named widget, and each call gives its window's GTK widget
 * that name, so the rules reach that window and its children only.
 */
#include "nav/navviewstyle.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace {

constexpr const char* kWidgetName = "murvex-navigation";

// Only below the pane's own widget, by its name.
constexpr const char* kCompactCss =
    "#murvex-navigation button, #murvex-navigation entry, #murvex-navigation combobox button {"
    " min-height: 0; min-width: 0; padding: 0 3px; }";

void InstallStyleOnce() {
    static const bool installed = [] {
        GdkScreen* screen = gdk_screen_get_default();
        if (!screen) {
            return false;
        }
        GtkCssProvider* provider = gtk_css_provider_new();
        gtk_css_provider_load_from_data(provider, kCompactCss, -1, nullptr);
        gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        // The screen keeps its own reference to the provider, so this one is dropped.
        g_object_unref(provider);
        return true;
    }();
    (void)installed;
}

}  // namespace

void UseCompactControls(wxWindow& window) {
    InstallStyleOnce();
    if (GtkWidget* widget = window.GetHandle()) {
        gtk_widget_set_name(widget, kWidgetName);
    }
}
