#include "player/embedwatch.h"

#include "player/pageresources.h"

#include <webkit2/webkit2.h>

#include <string>

namespace {

// What a watched load needs to know once it ends; kept on the resource.
struct EmbedLoad {
    WebKitWebView* view;
    std::string pageAddress;  // the player page the frame belongs to
};

constexpr char kLoadKey[] = "murvex-embed-load";

// Tells the page, unless the view has moved on to another page since.
void ReportFailure(const EmbedLoad& load, const std::string& reason) {
    const char* current = webkit_web_view_get_uri(load.view);
    if (current == nullptr || load.pageAddress != current) {
        return;
    }
    const std::string script = "PageKit.embedFailed('" + reason + "')";
    webkit_web_view_evaluate_javascript(load.view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void OnEmbedFinished(WebKitWebResource* resource, gpointer) {
    const auto* load = static_cast<EmbedLoad*>(g_object_get_data(G_OBJECT(resource), kLoadKey));
    WebKitURIResponse* response = webkit_web_resource_get_response(resource);
    const guint status = response ? webkit_uri_response_get_status_code(response) : 0;
    if (load != nullptr && status >= 400) {
        ReportFailure(*load, std::to_string(status));
    }
}

void OnEmbedFailed(WebKitWebResource* resource, GError* error, gpointer) {
    const auto* load = static_cast<EmbedLoad*>(g_object_get_data(G_OBJECT(resource), kLoadKey));
    // A load given up because the view went elsewhere is no failure of the site.
    if (load != nullptr && !g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) {
        ReportFailure(*load, "network");
    }
}

void OnResourceLoadStarted(WebKitWebView* view, WebKitWebResource* resource, WebKitURIRequest* request, gpointer) {
    const char* page = webkit_web_view_get_uri(view);
    const std::optional<ResAddress> address = page ? ParseResAddress(page) : std::nullopt;
    if (!address) {
        return;
    }
    const std::string embed = EmbedAddressOf(*address);
    if (embed.empty() || embed != webkit_uri_request_get_uri(request)) {
        return;
    }
    g_object_set_data_full(G_OBJECT(resource), kLoadKey, new EmbedLoad{view, page},
                           [](gpointer data) { delete static_cast<EmbedLoad*>(data); });
    g_signal_connect(resource, "finished", G_CALLBACK(OnEmbedFinished), nullptr);
    g_signal_connect(resource, "failed", G_CALLBACK(OnEmbedFailed), nullptr);
}

}  // namespace

void WatchEmbedLoads(WebKitWebView* view) {
    g_signal_connect(view, "resource-load-started", G_CALLBACK(OnResourceLoadStarted), nullptr);
}
