/*
 * Sets up the GUI tests: a global gtest environment starts one wxApp before the first test and
 * cleans it up after the last. The pump helpers drive the event loop by hand, because the test,
 * not a main loop, owns the thread. PumpUntil is the base; Pump waits a fixed time through it.
 * WhenModal uses a repeating timer to act inside a dialog's modal loop. SaveScreenshot captures
 * the X root window with the import command.
 */
#include "gui/wxtestenv.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/debug.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace murvex::test {

namespace {

void FailOnAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                     const wxString& message) {
    // ADD_FAILURE records the failure but lets the test go on, so one assertion does not stop the
    // rest of the test.
    ADD_FAILURE() << "toolkit assertion " << condition.utf8_string() << " in " << function.utf8_string() << " ("
                  << file.utf8_string() << ":" << line << "): " << message.utf8_string();
}

// One wx application for the whole test program, as a program has one.
class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // These are static because wxEntryStart takes argc by reference and the application keeps
        // argv, so both must outlive SetUp.
        static int argc = 1;
        static char name[] = "app_gui_test";
        static char* argv[] = {name, nullptr};
        // A toolkit assertion is a fault of the code under test: it fails the test instead
        // of waiting in a box that nobody closes.
        wxSetAssertHandler(FailOnAssertion);
        // The application object exists before wxEntryStart, so start-up initialises this
        // instance.
        wxApp::SetInstance(new wxApp);
        ASSERT_TRUE(wxEntryStart(argc, argv));
        ASSERT_TRUE(wxTheApp->CallOnInit());
        // Registers the image handlers, among them PNG, for loading and saving pictures in the
        // tests.
        wxInitAllImageHandlers();
    }
    void TearDown() override { wxEntryCleanup(); }
};

// Registration runs during static initialisation, so gtest calls SetUp before any test linked into
// the program.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new WxEnvironment);

}  // namespace

bool PumpUntil(const std::function<bool()>& done, double seconds) {
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    // done() is checked before the deadline, so a condition that already holds returns true
    // without pumping. With seconds = 0.5 the deadline is 500 ms from now.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        wxTheApp->ProcessPendingEvents();
        wxYield();
        // Each round handles queued events and CallAfter work, yields to the native loop, and then
        // sleeps 5 ms instead of spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void Pump(int milliseconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // The timeout is one second longer than the wait, so the time check ends the loop, not the
    // deadline. For example, 300 ms gets a 1.3 s timeout.
    PumpUntil([end] { return std::chrono::steady_clock::now() > end; }, milliseconds / 1000.0 + 1);
}

void WhenModal(std::function<void(wxWindow* dialog)> action) {
    // A timer fires inside the dialog's own loop; it waits until the dialog is up.
    auto* timer = new wxTimer;
    // Fires every 20 ms, also inside a modal loop, and acts on the first modal dialog among the
    // top-level windows. The timer stops before the action, so the action runs only once. It is
    // deleted later through CallAfter, because its own handler is still running.
    timer->Bind(wxEVT_TIMER, [timer, action](wxTimerEvent&) {
        for (wxWindow* top : wxTopLevelWindows) {
            auto* dialog = wxDynamicCast(top, wxDialog);
            if (dialog && dialog->IsModal()) {
                timer->Stop();
                action(dialog);
                wxTheApp->CallAfter([timer] { delete timer; });
                return;
            }
        }
    });
    timer->Start(20);
}

std::string SaveScreenshot(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(MURVEX_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    std::string path = (dir / (name + ".png")).string();
    // Gives pending drawing time to reach the screen. The function returns an empty string when
    // the capture fails.
    Pump(300);
    std::string command = "import -window root '" + path + "' 2>/dev/null";
    return std::system(command.c_str()) == 0 ? path : "";
}

}  // namespace murvex::test
