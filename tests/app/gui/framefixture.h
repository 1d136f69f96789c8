#pragma once

#include "app/core/parlowdoc.h"
#include "app/mainfrm.h"
#include "app/resourceids.h"
#include "gui/wxtestenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <cstdlib>
#include <string>

namespace murvex::test {

// A main frame over a fresh program folder, with its own runtime folder for the hand-off
// channel. The frame is made on first use, so a test can prepare user.ini before.
class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override { setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1); }
    void TearDown() override {
        if (frame) {
            frame->Destroy();
            Pump(100);
        }
    }
    CMainFrame& Frame() {
        if (!frame) {
            frame = new CMainFrame(document, program.dir(), box);
            frame->Show();
            Pump(200);
        }
        return *frame;
    }
    std::string Ini() const { return ReadFileBytes(program.path() / "user.ini"); }
    bool Checked(int command) { return Frame().GetMenuBar()->IsChecked(ids::MenuId(command)); }

    TempDir program{"murvex-program"};
    TempDir runtime{"murvex-runtime"};
    app::CParlowDoc document;
    SilentBox box;
    CMainFrame* frame = nullptr;
};

}  // namespace murvex::test
