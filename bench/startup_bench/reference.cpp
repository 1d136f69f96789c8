// The reference for startup_bench: the smallest wx frame holding one web view, started the
// way murvex starts its own; the bench sees it ready as it sees murvex, from outside.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/webview.h>

class ReferenceApp : public wxApp {
public:
    bool OnInit() override {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "reference", wxDefaultPosition, wxSize(750, 520));
        wxWebView* view = wxWebView::New(frame, wxID_ANY, "about:blank");
        (void)view;
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(ReferenceApp);
