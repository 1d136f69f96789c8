// The program's own icon: in the frame's title bar (and so on the task bar) and in the
// About box.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/statbmp.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/aboutdlg.h"
#include "app/programicon.h"
#include "gui/framefixture.h"
#include "support/tempdir.h"

namespace {

using murvex::test::Pump;

const std::string kIconTheme = std::string(MURVEX_SOURCE_DIR) + "/data/desktop/icons/hicolor/";

wxImage ThemeIcon(int size) {
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    const std::string side = std::to_string(size);
    return wxImage(kIconTheme + side + "x" + side + "/apps/murvex.png", wxBITMAP_TYPE_PNG);
}

// Whether two pictures of one size show the same pixels and transparency.
bool SamePixels(const wxImage& a, const wxImage& b) {
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) {
        return false;
    }
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            auto alpha = [](const wxImage& image, int px, int py) {
                return image.HasAlpha() ? image.GetAlpha(px, py) : 255;
            };
            if (alpha(a, x, y) != alpha(b, x, y)) {
                return false;
            }
            if (alpha(a, x, y) != 0 &&
                (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                 a.GetBlue(x, y) != b.GetBlue(x, y))) {
                return false;
            }
        }
    }
    return true;
}

// What the X server holds for a window: the output of xprop for one property.
std::string XProperty(const std::string& windowName, const std::string& property) {
    std::string command = "xprop -name '" + windowName + "' " + property + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) {
        output += buffer;
    }
    return output;
}

using ProgramIconTest = murvex::test::FrameFixture;

TEST_F(ProgramIconTest, TheFrameCarriesTheIconInEverySizeOfTheTheme) {
    const wxIconBundle icons = Frame().GetIcons();
    ASSERT_EQ(icons.GetIconCount(), 8u);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        wxIcon icon = icons.GetIconOfExactSize(wxSize(size, size));
        ASSERT_TRUE(icon.IsOk()) << size;
        wxBitmap bitmap;
        bitmap.CopyFromIcon(icon);
        EXPECT_TRUE(SamePixels(bitmap.ConvertToImage(), ThemeIcon(size))) << size;
    }
}

TEST_F(ProgramIconTest, TheTitleBarIconReachesTheWindowSystem) {
    Frame().SetTitle("murvex-icon-test");
    Pump(200);
    // What a window manager and a task bar read: _NET_WM_ICON, in the theme's sizes.
    const std::string icon = XProperty("murvex-icon-test", "_NET_WM_ICON");
    EXPECT_NE(icon.find("Icon (16 x 16)"), std::string::npos) << icon.substr(0, 300);
    EXPECT_NE(icon.find("Icon (48 x 48)"), std::string::npos) << icon.substr(0, 300);
}

TEST_F(ProgramIconTest, TheAboutBoxShowsTheProgramIcon) {
    CAboutDlg about(&Frame());
    wxStaticBitmap* shown = nullptr;
    for (wxWindow* child : about.GetChildren()) {
        if (auto* bitmap = wxDynamicCast(child, wxStaticBitmap)) {
            shown = bitmap;
        }
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(SamePixels(shown->GetBitmap().ConvertToImage(), ThemeIcon(48)));
}

}  // namespace
