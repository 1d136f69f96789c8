/*
 * Colours wx windows from a skin palette. One function-static Engine holds the running flag, the
 * base palette loaded from a skin file, an optional tint and a menu option. SkinEngineStart
 * installs a global event filter that colours each top-level window as it is shown, then loads the
 * skin. Loading a skin or applying a theme recolours every existing top-level window. Colouring
 * walks each window's children, giving content controls the palette's window colour and others its
 * face colour, with text chosen to be readable on it. SkinEngineStop removes the filter and resets
 * the palette and tint.
 */
#include "app/skinengine.h"

#include "app/core/skinpalette.h"

#include <wx/anybutton.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/webview.h>

#include <optional>

namespace {

wxColour ToWx(app::Rgb c) { return wxColour(c.red, c.green, c.blue); }

// Windows that show content on a light "window" background rather than the face colour.
bool IsContentWindow(wxWindow* window) {
    return dynamic_cast<wxTextCtrl*>(window) || dynamic_cast<wxListBox*>(window) ||
           dynamic_cast<wxComboBox*>(window);
}

// Colours top-level windows as they are shown.
class ShowFilter : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override;
};

struct Engine {
    bool running = false;
    app::SkinPalette base;
    // Theme and strength, in that order, as given to SkinEngineApplyTheme; when unset, the base
    // palette is used untinted.
    std::optional<std::pair<float, float>> theme;
    int menuDefault = 1;
    ShowFilter filter;

    app::SkinPalette Palette() const {
        // The tint is applied each time a palette is asked for, so base stays as loaded.
        return theme ? app::TintPalette(base, theme->first, theme->second) : base;
    }
};

Engine& TheEngine() {
    // Built on first use, so the filter's address stays the same for AddFilter and RemoveFilter.
    static Engine engine;
    return engine;
}

void ColourTree(wxWindow* window, const app::SkinPalette& palette) {
    // These returns come before the walk, so the children of a skipped window are left uncoloured
    // too.
    if (dynamic_cast<wxWebView*>(window)) {
        return;  // pages keep their own look
    }
    if (dynamic_cast<wxAnyButton*>(window)) {
        return;  // native buttons keep their own face, so their text stays readable
    }
    if (dynamic_cast<wxTreeCtrl*>(window)) {
        return;  // the trees paint their background picture under light text themselves
    }
    bool content = IsContentWindow(window);
    const app::Rgb surface = content ? palette.window : palette.face;
    window->SetBackgroundColour(ToWx(surface));
    // A tinted or dark face may leave the skin's own text colour unreadable on it.
    window->SetForegroundColour(ToWx(app::ReadableTextOn(surface, palette.text)));
    for (wxWindow* child : window->GetChildren()) {
        ColourTree(child, palette);
    }
    window->Refresh();
}

void RecolourAll() {
    if (!wxTheApp) {
        return;
    }
    for (wxWindow* top : wxTopLevelWindows) {
        SkinEngineColourWindow(top);
    }
}

int ShowFilter::FilterEvent(wxEvent& event) {
    if (event.GetEventType() == wxEVT_SHOW) {
        auto* top = wxDynamicCast(event.GetEventObject(), wxTopLevelWindow);
        // Hiding also sends wxEVT_SHOW, with IsShown false; only showing colours a window.
        if (top && static_cast<wxShowEvent&>(event).IsShown()) {
            SkinEngineColourWindow(top);
        }
    }
    return Event_Skip;
}

}  // namespace

void SkinEngineStart(const void*, const void*, const std::string& skinPath) {
    Engine& engine = TheEngine();
    // A second start does not add the filter twice but still loads the given skin.
    if (!engine.running) {
        wxEvtHandler::AddFilter(&engine.filter);
        engine.running = true;
    }
    SkinEngineLoadSkin(skinPath);
}

void SkinEngineStop() {
    Engine& engine = TheEngine();
    if (engine.running) {
        wxEvtHandler::RemoveFilter(&engine.filter);
        engine.running = false;
    }
    engine.base = app::SkinPalette();
    engine.theme.reset();
}

void SkinEngineLoadSkin(const std::string& skinPath) {
    Engine& engine = TheEngine();
    // A skin file that fails to load leaves the default palette.
    engine.base = app::LoadSkinFile(skinPath).value_or(app::SkinPalette());
    engine.theme.reset();  // a new skin starts without a tint
    RecolourAll();
}

void SkinEngineApplyTheme(float theme, float strength) {
    TheEngine().theme = std::make_pair(theme, strength);
    RecolourAll();
}

wxMenuBar* SkinEngineWindowMenu(wxWindow* frame) {
    auto* f = wxDynamicCast(frame, wxFrame);
    return f ? f->GetMenuBar() : nullptr;
}

void SkinEngineSetMenuOption(wxMenuBar*, const char* option, const int* value) {
    // Only the option named m_hMenuDefault is kept; any other name or a null pointer is ignored.
    if (option && value && std::string(option) == "m_hMenuDefault") {
        TheEngine().menuDefault = *value;
    }
}

void SkinEngineRefreshMenu(wxMenuBar* menu) {
    if (menu) {
        menu->Refresh();
    }
}

void SkinEngineRefreshMenu(wxWindow* frame) { SkinEngineRefreshMenu(SkinEngineWindowMenu(frame)); }

bool SkinEngineIsRunning() { return TheEngine().running; }

int SkinEngineMenuDefault() { return TheEngine().menuDefault; }

void SkinEngineColourWindow(wxWindow* window) {
    if (window && TheEngine().running) {
        ColourTree(window, TheEngine().Palette());
    }
}
