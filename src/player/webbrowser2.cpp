#include "player/webbrowser2.h"

#include "platform/codepage.h"
#include "platform/paths.h"
#include "player/openoutside.h"
#include "player/webaddress.h"
#include "player/webviewfactory.h"
#include "sites/lwbase.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <gtk/gtk.h>

namespace {

// Right button presses go through the filter; the rest to the engine. A double click
// arrives as two presses, each filtered as a click, and then a double press, which is
// only kept from the engine.
gboolean OnEngineButtonPress(GtkWidget*, GdkEventButton* event, gpointer data) {
    auto* browser = static_cast<CWebBrowser2*>(data);
    if (event->button != 3) {
        return FALSE;
    }
    if (event->type == GDK_BUTTON_PRESS) {
        return browser->FilterRightClick();
    }
    return browser->m_bPassRightClicks == 0;
}

}  // namespace

bool CWebBrowser2::Create(const char* /*className*/, const wxString& windowName, long style, const wxRect& rect,
                          wxWindow* parent, wxWindowID id) {
    m_pContextMenu = nullptr;
    m_bPassRightClicks = 0;
    PrepareWebEngine();
    if (!wxWebViewWebKit::Create(parent, id, wxWebViewDefaultURLStr, rect.GetPosition(), rect.GetSize(), style,
                                 windowName)) {
        return false;
    }
    ConfigureWebView(this);
    // The engine takes the mouse before wx sees it, so the right button is caught where
    // the engine gets it.
    g_signal_connect(GetNativeBackend(), "button-press-event", G_CALLBACK(OnEngineButtonPress), this);
    Bind(wxEVT_WEBVIEW_NEWWINDOW, &CWebBrowser2::OnNewWindow, this);
    return true;
}

void CWebBrowser2::Navigate(const std::string& address) {
    m_lastAddress = address;
    switch (ClassifyBrowserAddress(address)) {
    case BrowserAddressKind::Web:
        LoadURL(wxString::FromUTF8(platform::GbkToUtf8(address)));
        return;
    case BrowserAddressKind::ProgramFile:
        break;
    case BrowserAddressKind::Refused:
        // Never the working folder's listing or a file a page named: an empty view.
        LoadURL(wxWebViewDefaultURLStr);
        return;
    }
    const std::filesystem::path native = platform::NativePath(address);
    const wxString fileAddress = wxFileSystem::FileNameToURL(wxFileName(wxString::FromUTF8(native.string())));
    if (native.extension() == ".swf" || native.extension() == ".SWF") {
        // The engine cannot show a movie file by itself; a built-in page embeds it.
        LoadURL("res://" + wxString::FromUTF8(platform::GbkToUtf8(MakeResUrl(0, ""))) + "/movie?" + fileAddress);
        return;
    }
    LoadURL(fileAddress);
}

void CWebBrowser2::MoveTo(const PaneRect& rect) {
    SetSize(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
}

bool CWebBrowser2::FilterRightClick() {
    if (m_bPassRightClicks != 0) {
        return false;
    }
    if (m_pContextMenu != nullptr) {
        // After the press is over, so the menu gets the pointer.
        CallAfter([this] { m_pContextMenu->ShowContextMenu(wxGetMousePosition()); });
    }
    return true;  // the engine never sees the click, so its own menu never opens
}

void CWebBrowser2::OnNewWindow(wxWebViewEvent& event) {
    // A link the user clicked that asks for a new window opens in the desktop's browser;
    // a script's own window.open opens nothing.
    if (event.GetNavigationAction() == wxWEBVIEW_NAV_ACTION_USER) {
        OpenOutside(event.GetURL().utf8_string());
    }
}
