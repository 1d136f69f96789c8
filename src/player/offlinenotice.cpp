#include "player/offlinenotice.h"

#include "player/offlinepage.h"
#include "player/webaddress.h"

#include <wx/webview.h>
#include <wx/weakref.h>

void ShowOfflinePageOnFailure(wxWebView& browser) {
    browser.Bind(wxEVT_WEBVIEW_ERROR, [&browser](wxWebViewEvent& event) {
        event.Skip();
        const std::string failed = event.GetURL().utf8_string();
        // Only a web page of its own: a stopped load or a local film is no connection failure.
        if (event.GetInt() == wxWEBVIEW_NAV_ERR_USER_CANCELLED || !IsWebAddress(failed)) {
            return;
        }
        // After the engine is done with the failed load, which would otherwise put its own
        // error page over this one.
        wxWeakRef<wxWebView> view(&browser);
        browser.CallAfter([view, failed] {
            if (view) {
                view->SetPage(wxString::FromUTF8(OfflinePageHtml(failed)), "about:blank");
            }
        });
    });
}
