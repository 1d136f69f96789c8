#pragma once

#include "app/core/animatedpicture.h"

#include <wx/window.h>

#include <optional>
#include <string>

// The animated picture control: shows a picture and plays an animated GIF's frames on a
// thread of the picture's own. The thread only asks for repaints, which are posted to the
// GUI thread; painting copies the off-screen picture.
class CPictureEx : public wxWindow {
public:
    CPictureEx(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition);
    ~CPictureEx() override;

    // A resource compiled into the program ("153", "GIF"); sizes the control to the picture.
    bool Load(const std::string& name, const std::string& type);
    bool LoadBytes(const std::string& data);
    void Draw() { m_picture.Draw(); }
    void StopAnimation() { m_picture.StopAnimation(); }
    void Clear() { m_picture.Clear(); }
    bool Destroy() override;

    const app::CAnimatedPicture& Picture() const { return m_picture; }

private:
    bool Prepare();
    void OnPaint(wxPaintEvent&);

    app::CAnimatedPicture m_picture;
};

// The platform's picture decoder: wxImage from a memory stream; a mask becomes transparency.
std::optional<app::Pixels> DecodePicture(const std::string& bytes);
