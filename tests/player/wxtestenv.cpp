#include "wxtestenv.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/debug.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/webview.h>

#include <memory>
#include <thread>

namespace murvex::test {
namespace {

void FailOnAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                     const wxString& message) {
    ADD_FAILURE() << "toolkit assertion " << condition.utf8_string() << " in " << function.utf8_string() << " ("
                  << file.utf8_string() << ":" << line << "): " << message.utf8_string();
}

// The window system for the whole test program: initialised once before the first test,
// with one event loop made active so that events can be run between test steps.
class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "murvex-test";
        static char* argv[] = {name, nullptr};
        // A toolkit assertion is a fault of the code under test: it fails the test instead
        // of waiting in a box that nobody closes.
        wxSetAssertHandler(FailOnAssertion);
        wxApp::SetInstance(new wxApp);  // a GUI application, not the default console one
        ASSERT_TRUE(wxEntryStart(argc, argv));
        ASSERT_TRUE(wxTheApp->CallOnInit());
        m_loop = std::make_unique<wxGUIEventLoop>();
        wxEventLoopBase::SetActive(m_loop.get());
    }
    // The engine's processes end with the program; tearing the toolkit down under them
    // only adds noise, so the environment is left to the process exit.

private:
    std::unique_ptr<wxGUIEventLoop> m_loop;
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxEnvironment);

}  // namespace

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        while (loop->Pending()) {
            loop->Dispatch();
        }
        wxTheApp->ProcessPendingEvents();
        loop->DispatchTimeout(10);
    }
    return true;
}

bool LoadPage(wxWebView* view, const std::function<void()>& startLoading, bool ownPage) {
    bool loaded = false;
    auto onLoaded = [&loaded](wxWebViewEvent& event) {
        loaded = true;
        event.Skip();
    };
    // The page in the view now must not pass for the new one.
    Evaluate(view, "document.documentElement.removeAttribute('data-page')");
    view->Bind(wxEVT_WEBVIEW_LOADED, onLoaded);
    startLoading();
    const bool ok = PumpUntil([&] { return loaded; }) &&
                    (!ownPage || PumpUntil([&] { return Evaluate(view, "document.documentElement.getAttribute('data-page')") == "done"; }));
    view->Unbind(wxEVT_WEBVIEW_LOADED, onLoaded);
    return ok;
}

std::string Evaluate(wxWebView* view, const std::string& expression) {
    wxString output;
    if (!view->RunScript(wxString::FromUTF8(expression), &output)) {
        return "";
    }
    return output.utf8_string();
}

}  // namespace murvex::test
