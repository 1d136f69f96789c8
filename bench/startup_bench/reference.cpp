// The reference for startup_bench: the smallest wx frame holding one web view, started the
// way murvex starts its own. Prints "ready" once the frame is shown and the loop is idle.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/webview.h>

#include <cstdio>

class ReferenceApp : public wxApp {
public:
    bool OnInit() override {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "reference", wxDefaultPosition, wxSize(750, 520));
        wxWebView* view = wxWebView::New(frame, wxID_ANY, "about:blank");
        (void)view;
        frame->Show();
        Bind(wxEVT_IDLE, &ReferenceApp::OnIdle, this);
        return true;
    }

private:
    void OnIdle(wxIdleEvent& event) {
        if (!m_reported) {
            m_reported = true;
            std::puts("ready");
            std::fflush(stdout);
        }
        event.Skip();
    }
    bool m_reported = false;
};

wxIMPLEMENT_APP(ReferenceApp);
