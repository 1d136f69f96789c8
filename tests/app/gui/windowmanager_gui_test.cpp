// The main window under a real window manager (openbox inside this test's X server): the
// placement the frame asks for only counts when a window manager places the window.
#include "app/core/framegeometry.h"
#include "gui/framefixture.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/display.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using murvex::test::PumpUntil;

// openbox on this process's display, for the whole test program; ended at the end.
class OpenboxEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        char program[] = "openbox";
        char noSession[] = "--sm-disable";
        char* argv[] = {program, noSession, nullptr};
        ASSERT_EQ(posix_spawnp(&m_pid, "openbox", nullptr, nullptr, argv, environ), 0) << "openbox not installed";
        // The manager is up once it has claimed the root window.
        ASSERT_TRUE(PumpUntil([] { return std::system("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'") == 0; }, 20));
    }
    void TearDown() override {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

private:
    pid_t m_pid = 0;
};

[[maybe_unused]] ::testing::Environment* const kOpenbox = ::testing::AddGlobalTestEnvironment(new OpenboxEnvironment);

using ManagedFrameTest = murvex::test::FrameFixture;

// How far the middle of the frame lies from the middle of the work area.
int OffCentre(const wxRect& frame) {
    const wxRect area = wxDisplay(0u).GetClientArea();
    const wxPoint centre = frame.GetPosition() + wxPoint(frame.width / 2, frame.height / 2);
    const wxPoint middle = area.GetPosition() + wxPoint(area.width / 2, area.height / 2);
    return std::max(std::abs(centre.x - middle.x), std::abs(centre.y - middle.y));
}

TEST_F(ManagedFrameTest, OpensCentredAndComesBackCentredFromCompactMode) {
    CMainFrame& f = Frame();
    // The manager places and decorates the window asynchronously.
    PumpUntil([&] { return f.IsShownOnScreen() && OffCentre(f.GetScreenRect()) <= 30; }, 5);
    EXPECT_LE(OffCentre(f.GetScreenRect()), 30) << f.GetScreenRect().x << "," << f.GetScreenRect().y;
    murvex::test::SaveScreenshot("managed-frame");

    f.OnCompactMode();
    PumpUntil([&] { return f.GetSize() == wxSize(300, 300); }, 5);
    f.OnFullMode();
    PumpUntil([&] { return OffCentre(f.GetScreenRect()) <= 30; }, 5);
    EXPECT_LE(OffCentre(f.GetScreenRect()), 30) << f.GetScreenRect().x << "," << f.GetScreenRect().y;
}

TEST_F(ManagedFrameTest, CtrlFPutsTheFocusInTheKeywordBox) {
    CMainFrame& f = Frame();
    PumpUntil([&] { return f.IsActive(); }, 5);
    f.NavigationPane()->SetKeywordText("kungfu");
    wxCommandEvent find(wxEVT_MENU, ids::MenuId(ids::ID_FIND_KEYWORD));
    f.GetEventHandler()->ProcessEvent(find);
    auto* keyword = wxDynamicCast(f.FindWindow(257), wxComboBox);  // the keyword box
    ASSERT_NE(keyword, nullptr);
    EXPECT_TRUE(PumpUntil([&] {
        const wxWindow* focus = wxWindow::FindFocus();
        return focus && (focus == keyword || focus->GetParent() == keyword);
    }, 5));
    long from = 0, to = 0;
    keyword->GetSelection(&from, &to);
    EXPECT_EQ(to - from, 6);  // the text is selected, so typing replaces it
}

}  // namespace
