#pragma once

#include "player/contextmenuhost.h"
#include "player/playbacklayout.h"

#include <wx/gtk/webview_webkit.h>

#include <string>

// The program's browser control: a web view made the program's way (webviewfactory.h)
// that shows pages only. It never shows the engine's context menu; a right click on a
// browser with a menu host shows the host's menu instead.
class CWebBrowser2 : public wxWebViewWebKit {
public:
    CWebBrowser2() = default;

    using wxWebViewWebKit::Create;
    // className is not used; windowName names the window ("PLAYER", "WEB"). Clears both
    // members below.
    bool Create(const char* className, const wxString& windowName, long style, const wxRect& rect,
                wxWindow* parent, wxWindowID id);

    // address (GBK): an http(s) or res:// address, or the full path of one of the
    // program's files (backslashes included; a Flash movie is shown in a page of its own).
    // Anything else (empty, relative, other schemes) shows an empty page, never a file.
    // A plain GET into this view; the outcome is not reported.
    void Navigate(const std::string& address);
    // The address last given to Navigate, as given; empty before the first.
    const std::string& GetLastAddress() const { return m_lastAddress; }

    void MoveTo(const PaneRect& rect);

    // A right click: true when it is kept from the engine (always, unless right clicks
    // pass); a browser with a menu host shows the host's menu.
    bool FilterRightClick();

    IContextMenuHost* m_pContextMenu = nullptr;
    int m_bPassRightClicks = 0;

private:
    void OnNewWindow(wxWebViewEvent& event);

    std::string m_lastAddress;
};
