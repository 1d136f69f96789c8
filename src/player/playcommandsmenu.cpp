#include "player/playcommandsmenu.h"

#include "player/externalplayer.h"

#include <wx/menu.h>
#include <gtk/gtk.h>

namespace {

// The program's commands travel as menu ids below 0x7FFF (see app/resourceids.h).
constexpr int kMenuIdOffset = 30000;
constexpr int MenuId(int command) { return command - kMenuIdOffset; }

wxString Ui(const char* utf8) { return wxString::FromUTF8(utf8); }

}  // namespace

void AppendPlayCommands(wxMenu& menu) {
    menu.Append(MenuId(ID_PLAY_OUTSIDE), Ui("用外部播放器播放"));
    menu.Append(MenuId(ID_OPEN_VIDEO_PAGE), Ui("打开原网页"));
}

void EnablePlayCommands(wxMenu& menu, bool videoChosen) {
    const bool installed = !FindExternalPlayer().empty();
    wxMenuItem* outside = menu.FindItem(MenuId(ID_PLAY_OUTSIDE));
    if (outside != nullptr) {
        outside->Enable(videoChosen && installed);
        const char* hint = installed ? nullptr : "需要安装外部播放器：Debian 软件包 mpv 和 yt-dlp";
        outside->SetHelp(hint ? Ui(hint) : wxString());
        // A menu item has no tooltip of wx's own; GTK gives it one.
        if (GtkWidget* widget = outside->GetMenuItem()) {
            gtk_widget_set_tooltip_text(widget, hint);
        }
    }
    menu.Enable(MenuId(ID_OPEN_VIDEO_PAGE), videoChosen);
}
