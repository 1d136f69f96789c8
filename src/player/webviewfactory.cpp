#include "player/webviewfactory.h"

#include "platform/proxy.h"
#include "player/resschemehandler.h"

#include <wx/frame.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <string>

namespace {

// Holds the web view on which the res scheme is registered. The engine ties the scheme to
// the first view that registers it and fails on res:// addresses once that view is gone,
// so it is created before any other view, never shown, and lives until the program ends;
// it does not keep the program running when the main window closes.
class CResHostFrame : public wxFrame {
public:
    CResHostFrame() : wxFrame(nullptr, wxID_ANY, "res") {
        m_view = wxWebView::New(this, wxID_ANY, wxWebViewDefaultURLStr, wxDefaultPosition, wxDefaultSize,
                                wxWebViewBackendDefault, 0, "RESHOST");
        m_view->RegisterHandler(wxSharedPtr<wxWebViewHandler>(new CResSchemeHandler));
    }
    ~CResHostFrame() override;
    bool ShouldPreventAppExit() const override { return false; }
    wxWebView* View() const { return m_view; }

private:
    wxWebView* m_view = nullptr;
};

CResHostFrame* g_resHost = nullptr;
bool g_resHostGone = false;  // it cannot be made again: the scheme stays tied to the first

CResHostFrame::~CResHostFrame() {
    g_resHost = nullptr;
    g_resHostGone = true;
}

WebKitWebContext* ContextOf(wxWebView* view) {
    return webkit_web_view_get_context(WEBKIT_WEB_VIEW(view->GetNativeBackend()));
}

void ApplyProxyTo(WebKitWebContext* context) {
    WebKitWebsiteDataManager* data = webkit_web_context_get_website_data_manager(context);
    std::string server = platform::GetProxyServer();
    if (server.empty()) {
        webkit_website_data_manager_set_network_proxy_settings(data, WEBKIT_NETWORK_PROXY_MODE_NO_PROXY, nullptr);
        return;
    }
    if (server.find("://") == std::string::npos) {
        server = "http://" + server;
    }
    WebKitNetworkProxySettings* settings = webkit_network_proxy_settings_new(server.c_str(), nullptr);
    webkit_website_data_manager_set_network_proxy_settings(data, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, settings);
    webkit_network_proxy_settings_free(settings);
}

}  // namespace

void PrepareWebEngine() {
    if (g_resHost != nullptr || g_resHostGone) {
        return;
    }
    // Every view otherwise starts a web process of its own (about 200 MB each); the
    // program's pages are its own and a few known sites, so one process serves them all.
    // Must be set before the engine's context is made by the first view.
    setenv("WEBKIT_USE_SINGLE_WEB_PROCESS", "1", 0);
    g_resHost = new CResHostFrame;
    ApplyProxyTo(ContextOf(g_resHost->View()));
}

void ConfigureWebView(wxWebView* view) {
    view->EnableContextMenu(false);
    if (g_resHost != nullptr && ContextOf(view) != ContextOf(g_resHost->View())) {
        ApplyProxyTo(ContextOf(view));  // not expected: the views share the default context
    }
}

wxWebView* CreateProgramWebView(wxWindow* parent, wxWindowID id, const wxString& name) {
    PrepareWebEngine();
    wxWebView* view = wxWebView::New(parent, id, wxWebViewDefaultURLStr, wxPoint(0, 0), wxSize(0, 0),
                                     wxWebViewBackendDefault, 0, name);
    ConfigureWebView(view);
    return view;
}

void ApplyProxyToWebViews() {
    if (g_resHost != nullptr) {
        ApplyProxyTo(ContextOf(g_resHost->View()));
    }
}
