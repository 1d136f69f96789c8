#include "player/webbrowser2.h"

#include "platform/codepage.h"
#include "platform/paths.h"
#include "player/webviewfactory.h"
#include "sites/lwbase.h"

#include <wx/filename.h>
#include <wx/filesys.h>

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
    Bind(wxEVT_RIGHT_DOWN, &CWebBrowser2::OnRightClick, this);
    Bind(wxEVT_RIGHT_DCLICK, &CWebBrowser2::OnRightClick, this);
    Bind(wxEVT_WEBVIEW_NEWWINDOW, &CWebBrowser2::OnNewWindow, this);
    return true;
}

void CWebBrowser2::Navigate(const std::string& address) {
    m_lastAddress = address;
    if (address.find("://") != std::string::npos) {
        LoadURL(wxString::FromUTF8(platform::GbkToUtf8(address)));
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

void CWebBrowser2::OnRightClick(wxMouseEvent& event) {
    if (m_bPassRightClicks != 0) {
        event.Skip();
        return;
    }
    if (m_pContextMenu != nullptr) {
        m_pContextMenu->ShowContextMenu(wxGetMousePosition());
    }
    // Not skipped: the engine never sees the click, so its own menu never opens.
}

void CWebBrowser2::OnNewWindow(wxWebViewEvent& event) {
    // A link that asks for a new window opens in the desktop's browser.
    OpenOutside(event.GetURL().utf8_string());
}
