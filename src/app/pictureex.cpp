/*
 * Shows an app::CAnimatedPicture in a wx window. DecodePicture turns encoded bytes into RGBA
 * pixels. Load and LoadBytes fill the picture, then Prepare sizes the control to it, and each
 * paint copies a snapshot onto the window. The picture's redraw callback only queues a Refresh
 * through CallAfter, so repainting happens on the GUI thread.
 */
#include "app/pictureex.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/settings.h>

namespace {

app::Rgb FromWx(const wxColour& c) { return {c.Red(), c.Green(), c.Blue()}; }

}  // namespace

std::optional<app::Pixels> DecodePicture(const std::string& bytes) {
    wxLogNull quiet;  // a picture that does not decode is an answer, not an error dialog
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxImage image;
    if (!image.LoadFile(stream, wxBITMAP_TYPE_ANY) || !image.IsOk()) {
        return std::nullopt;
    }
    // Four bytes per pixel, row by row: in a 3-pixel-wide image, x=1, y=1 starts at byte (1*3+1)*4
    // = 16.
    app::Pixels pixels(image.GetWidth(), image.GetHeight());
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            std::uint8_t* p = &pixels.rgba[(static_cast<std::size_t>(y) * pixels.width + x) * 4];
            p[0] = image.GetRed(x, y);
            p[1] = image.GetGreen(x, y);
            p[2] = image.GetBlue(x, y);
            // Alpha is all or nothing: a pixel that wx reports transparent, by mask or by low
            // alpha, gets 0, and any other pixel gets 255.
            bool transparent = image.IsTransparent(x, y);
            p[3] = transparent ? 0 : 255;
        }
    }
    return pixels;
}

CPictureEx::CPictureEx(wxWindow* parent, wxWindowID id, const wxPoint& pos)
    : wxWindow(parent, id, pos, wxSize(1, 1), wxBORDER_NONE),
      m_picture(DecodePicture, [this] { CallAfter([this] { Refresh(false); }); }) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CPictureEx::OnPaint, this);
}

CPictureEx::~CPictureEx() { m_picture.Clear(); }

bool CPictureEx::Destroy() {
    m_picture.StopAnimation();
    return wxWindow::Destroy();
}

bool CPictureEx::Prepare() {
    if (!m_picture.Prepare(FromWx(wxSystemSettings::GetColour(wxSYS_COLOUR_MENU)),
                           FromWx(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)))) {
        return false;
    }
    // A failed load or Prepare leaves the size as it was, which is 1×1 for a control never loaded.
    SetSize(m_picture.Width(), m_picture.Height());
    return true;
}

bool CPictureEx::Load(const std::string& name, const std::string& type) {
    return m_picture.LoadResource(name, type) && Prepare();
}

bool CPictureEx::LoadBytes(const std::string& data) {
    return m_picture.LoadBytes(data) && Prepare();
}

void CPictureEx::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    app::Pixels pixels = m_picture.Snapshot();
    if (pixels.Empty()) {
        return;
    }
    wxImage image(pixels.width, pixels.height);
    unsigned char* rgb = image.GetData();
    // wxImage keeps packed RGB, so each pixel's alpha byte is dropped: pixel 2 reads bytes 8 to 10
    // and writes bytes 6 to 8.
    for (std::size_t i = 0, n = static_cast<std::size_t>(pixels.width) * pixels.height; i < n; ++i) {
        rgb[i * 3] = pixels.rgba[i * 4];
        rgb[i * 3 + 1] = pixels.rgba[i * 4 + 1];
        rgb[i * 3 + 2] = pixels.rgba[i * 4 + 2];
    }
    dc.DrawBitmap(wxBitmap(image), 0, 0);
}
