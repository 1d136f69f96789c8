#include "player/webviewfactory.h"

#include "platform/proxy.h"
#include "player/embedwatch.h"
#include "player/openoutside.h"
#include "player/playercommands.h"
#include "player/resschemehandler.h"

#include <wx/frame.h>
#include <webkit2/webkit2.h>

#include <dlfcn.h>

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
// The view every later view is related to, so that they share its web process.
WebKitWebView* g_relatedView = nullptr;
bool g_resHostGone = false;  // it cannot be made again: the scheme stays tied to the first

CResHostFrame::~CResHostFrame() {
    g_resHost = nullptr;
    g_relatedView = nullptr;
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
    g_resHost = new CResHostFrame;
    g_relatedView = WEBKIT_WEB_VIEW(g_resHost->View()->GetNativeBackend());
    ListenForOpenOutside(g_relatedView);
    ListenForPlayerCommands(g_relatedView);
    ApplyProxyTo(ContextOf(g_resHost->View()));
    // Browsers follow every later change of the proxy option at once, whoever makes it.
    platform::SetProxyChangeHandler(ApplyProxyToWebViews);
}

void ConfigureWebView(wxWebView* view) {
    view->EnableContextMenu(false);
    WatchEmbedLoads(WEBKIT_WEB_VIEW(view->GetNativeBackend()));
    // Each related view has a content manager of its own, so each listens for itself.
    if (g_relatedView != nullptr) {
        ListenForOpenOutside(WEBKIT_WEB_VIEW(view->GetNativeBackend()));
        ListenForPlayerCommands(WEBKIT_WEB_VIEW(view->GetNativeBackend()));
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

// Every web view otherwise starts a web process of its own (about 200 MB resident each)
// and the program has seven. The engine runs related views in one process (the default
// context does not swap processes between sites), but wx makes its views with
// webkit_web_view_new and offers no way to relate them. This definition takes the place
// of the engine's for the program: once the res host exists, a new view is made related
// to it; before that, and without a host, the engine's own function makes it. A related
// view shares its settings but gets a content manager of its own, so that a page's message
// to the program tells from which view, and so from which page, it came.
extern "C" GtkWidget* webkit_web_view_new() {
    if (g_relatedView != nullptr) {
        WebKitUserContentManager* manager = webkit_user_content_manager_new();
        GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", g_relatedView, "settings",
                                                  webkit_web_view_get_settings(g_relatedView), "user-content-manager",
                                                  manager, nullptr));
        g_object_unref(manager);
        return view;
    }
    using Create = GtkWidget* (*)();
    static const auto engineCreate = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "webkit_web_view_new"));
    return engineCreate();
}
