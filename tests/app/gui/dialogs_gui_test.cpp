/*
 * Drives the proxy and theme dialogs through the commands of a live main frame, typing into fields
 * and pressing buttons from inside the modal dialog. It then checks what reached user.ini, the
 * platform proxy setting and the menu ticks. Each WhenModal callback is set up before the command
 * that opens the dialog, and the result checks run only after that command has returned.
 */
#include "app/core/parlowdoc.h"
#include "app/mainfrm.h"
#include "app/resourceids.h"
#include "app/setproxydlg.h"
#include "app/skinengine.h"
#include "gui/framefixture.h"
#include "platform/proxy.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <cstdlib>

namespace {

using murvex::test::ReadFileBytes;
using murvex::test::TempDir;
using murvex::test::WhenModal;

// The dialogs as the frame's commands open them (each test gets its frame at once).
class DialogTest : public murvex::test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // The frame exists before every test body, so stored settings are changed through it, as
        // Settings().WriteText does, rather than by writing user.ini first.
        Frame();
    }
};

void Type(wxWindow* dialog, int id, const char* text) {
    wxDynamicCast(dialog->FindWindow(id), wxTextCtrl)->SetValue(text);
}

void Click(wxWindow* dialog, int id) {
    // The event carries the button as its object and goes to the dialog's own handler, so the
    // dialog's button handlers run as they would for a click, with no input events.
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog->FindWindow(id));
    dialog->GetEventHandler()->ProcessEvent(click);
}

TEST_F(DialogTest, UseProxyWithoutServerOpensTheDialogAndSaveLeavesItOff) {
    WhenModal([](wxWindow* dialog) {
        EXPECT_EQ(dialog->GetId(), CProxyDlg::IDD);
        Type(dialog, CProxyDlg::IDC_ADDRESS, "127.0.0.2");
        Type(dialog, CProxyDlg::IDC_PORT, "8080");
        Click(dialog, CProxyDlg::ID_SAVE);
    });
    frame->OnUseProxy();
    EXPECT_NE(Ini().find("value=127.0.0.2:8080"), std::string::npos) << Ini();
    EXPECT_NE(Ini().find("proxy=true"), std::string::npos) << Ini();
    // Save stores the server and the proxy flag but does not switch the proxy on: the platform
    // setting stays empty and the menu still ticks direct access.
    EXPECT_EQ(platform::GetProxyServer(), "");
    EXPECT_TRUE(Checked(ids::ID_NO_PROXY));
    EXPECT_FALSE(Checked(ids::ID_USE_PROXY));
}

TEST_F(DialogTest, ApplyAndEscapeStoreAndSwitchOnAtOnce) {
    for (bool escape : {false, true}) {
        // Each pass starts from direct access, so the checks after the dialog show that this pass
        // is what switched the proxy on.
        platform::SetProxyServer("");
        frame->OnNoProxy();
        WhenModal([escape](wxWindow* dialog) {
            Type(dialog, CProxyDlg::IDC_ADDRESS, escape ? "127.0.0.4" : "127.0.0.5");
            Type(dialog, CProxyDlg::IDC_PORT, "3128");
            if (escape) {
                wxDynamicCast(dialog, wxDialog)->Close();  // the close box acts like "应用"
            } else {
                Click(dialog, CProxyDlg::ID_APPLY);
            }
        });
        frame->OnProxySettings();
        std::string server = escape ? "127.0.0.4:3128" : "127.0.0.5:3128";
        EXPECT_EQ(platform::GetProxyServer(), server);
        EXPECT_NE(Ini().find("value=" + server), std::string::npos) << Ini();
        EXPECT_NE(Ini().find("proxy=true"), std::string::npos) << Ini();
        EXPECT_TRUE(Checked(ids::ID_USE_PROXY));
    }
}

TEST_F(DialogTest, ApplyWithEmptyFieldsStoresColonButKeepsDirectAccess) {
    WhenModal([](wxWindow* dialog) { Click(dialog, CProxyDlg::ID_APPLY); });
    // Empty fields store just the colon separator, and a server with no address is not switched
    // on.
    frame->OnProxySettings();  // returns: the dialog does not open itself again
    EXPECT_NE(Ini().find("value=:"), std::string::npos) << Ini();
    EXPECT_EQ(platform::GetProxyServer(), "");
    EXPECT_TRUE(Checked(ids::ID_NO_PROXY));
}

TEST_F(DialogTest, DialogShowsTheStoredServerSplitAtTheColon) {
    frame->Settings().WriteText("Proxy", "value", "127.0.0.6:8080");
    std::string address, port;
    WhenModal([&](wxWindow* dialog) {
        address = wxDynamicCast(dialog->FindWindow(CProxyDlg::IDC_ADDRESS), wxTextCtrl)->GetValue();
        port = wxDynamicCast(dialog->FindWindow(CProxyDlg::IDC_PORT), wxTextCtrl)->GetValue();
        Click(dialog, CProxyDlg::ID_SAVE);
    });
    frame->OnProxySettings();
    EXPECT_EQ(address, "127.0.0.6");
    EXPECT_EQ(port, "8080");
}

void Pick(wxWindow* dialog, int id) {
    auto* radio = wxDynamicCast(dialog->FindWindow(id), wxRadioButton);
    // SetValue alone sends no radio event, so one is sent by hand to let the dialog react to the
    // choice.
    radio->SetValue(true);
    wxCommandEvent click(wxEVT_RADIOBUTTON, id);
    click.SetEventObject(radio);
    radio->GetEventHandler()->ProcessEvent(click);
}

TEST_F(DialogTest, ThemeDialogStoresAndAppliesSkinAndColour) {
    SkinEngineStart(nullptr, nullptr, std::string(MURVEX_SOURCE_DIR) + "/data/skins/king/skin.u3");
    wxColour before = frame->GetBackgroundColour();
    bool noneSelected = true;
    WhenModal([&](wxWindow* dialog) {
        // The check is that none of these eight radio buttons is selected when the dialog opens.
        for (int id : {1002, 1003, 1004, 1010, 1005, 1006, 1007, 1008}) {
            noneSelected = noneSelected && !wxDynamicCast(dialog->FindWindow(id), wxRadioButton)->GetValue();
        }
        Pick(dialog, 1003);
        Pick(dialog, 1006);
        Click(dialog, wxID_OK);
    });
    frame->OnChangeSkin();
    EXPECT_TRUE(noneSelected);
    std::string ini = Ini();
    EXPECT_NE(ini.find("skinpath=" + program.dir() + "skins\\RisingDragon\\skin.u3"),
              std::string::npos) << ini;
    // The two picks come back as the RisingDragon skin path under the program folder, written with
    // backslashes, and a theme value of 50.
    EXPECT_NE(ini.find("theme=50.000000"), std::string::npos) << ini;
    // The skin file is not in this program folder, so the plain palette is tinted: the
    // running window changes colour at once all the same.
    EXPECT_NE(frame->GetBackgroundColour(), before);

    WhenModal([](wxWindow* dialog) { Click(dialog, wxID_CANCEL); });
    frame->OnChangeSkin();
    // Cancel leaves the file exactly as the OK pass left it, byte for byte.
    EXPECT_EQ(Ini(), ini);
    // Stopping the skin engine keeps later tests from starting with it.
    SkinEngineStop();
}

}  // namespace
