/*
 * Builds the theme dialog: a box of skin radio buttons from kSkinRadios and a 2 x 2 grid of colour
 * radio buttons from kColourRadios, each with a tinted swatch beside it. Every radio click passes
 * its control id to the CThemeChoice. Commit is called only from OK, which stores and applies the
 * choice through the skin engine before the dialog closes.
 */
#include "app/themedlg.h"

#include "app/core/skinpalette.h"
#include "app/skinengine.h"
#include "app/wxtext.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>

namespace {

// The skin engine as the theme dialog's OK uses it.
struct EngineChanger : app::ISkinChanger {
    // Forwards Commit's skin and theme calls to the skin engine's free functions.
    void LoadSkin(const std::string& path) override { SkinEngineLoadSkin(path); }
    void ApplyTheme(float theme, float strength) override { SkinEngineApplyTheme(theme, strength); }
};

// The colour pictures 158 to 161: 30 x 25 swatches of each theme's tint.
wxBitmap Swatch(float theme) {
    // Every pixel of the 30 x 25 image is set to the theme's swatch colour, giving a flat block of
    // colour.
    app::Rgb c = app::ThemeSwatch(theme);
    wxImage image(30, 25);
    image.SetRGB(wxRect(0, 0, 30, 25), c.red, c.green, c.blue);
    return wxBitmap(image);
}

}  // namespace

CThemeDlg::CThemeDlg(wxWindow* parent, const std::string& dataDir, app::ISettings& settings)
    : wxDialog(parent, IDD, Ui("对话")), m_choice(dataDir), m_settings(settings) {
    auto* skins = new wxStaticBoxSizer(new wxStaticBox(this, app::themeids::kSkinGroup, Ui("皮肤")),
                                       wxVERTICAL);
    // StartGroup must come before each loop: its wxRB_GROUP button begins a new radio group, so
    // picking a colour does not clear the skin pick.
    StartGroup();
    // The buttons follow the table's order, and m_skinRadios keeps that same order.
    for (const app::SkinRadio& radio : app::kSkinRadios) {
        m_skinRadios.push_back(AddRadio(radio.id, Ui(radio.labelUtf8)));
        skins->Add(m_skinRadios.back(), 0, wxALL, 3);
    }
    auto* colours = new wxStaticBoxSizer(wxVERTICAL, this, Ui("主题颜色"));
    // 2 rows by 2 columns, with 6 pixels between rows and 12 between columns; the four colour rows
    // fill it row by row.
    auto* grid = new wxGridSizer(2, 2, 6, 12);
    StartGroup();
    for (const app::ColourRadio& radio : app::kColourRadios) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        // The colour buttons have no text; the swatch placed beside them serves as their label.
        m_colourRadios.push_back(AddRadio(radio.id, ""));
        row->Add(m_colourRadios.back(), 0, wxALIGN_CENTER_VERTICAL);
        row->Add(new wxStaticBitmap(this, wxID_ANY, Swatch(radio.theme)), 0, wxLEFT, 2);
        grid->Add(row);
    }
    colours->Add(grid, 0, wxALL, 6);

    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(skins, 0, wxALL | wxEXPAND, 8);
    body->Add(colours, 0, wxALL | wxEXPAND, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, Ui("确定")), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, Ui("取消")));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(body);
    top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 8);
    SetSizerAndFit(top);
    CentreOnScreen();
    // Only OK is bound here; Cancel keeps wx's default handling, which ends the dialog without
    // calling Commit.
    Bind(wxEVT_BUTTON, &CThemeDlg::OnOK, this, wxID_OK);
}

void CThemeDlg::StartGroup() {
    // A native radio group always has one button on, and the dialog opens with none of its
    // own selected: each group starts with a hidden button that holds the selection.
    auto* holder = new wxRadioButton(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                     wxRB_GROUP);
    holder->SetValue(true);
    holder->Hide();
}

wxRadioButton* CThemeDlg::AddRadio(int id, const wxString& label) {
    auto* radio = new wxRadioButton(this, id, label);
    // Each button is bound on itself, so OnRadio receives the table id given here as the event id;
    // the hidden holders are never bound.
    radio->Bind(wxEVT_RADIOBUTTON, &CThemeDlg::OnRadio, this);
    return radio;
}

void CThemeDlg::OnRadio(wxCommandEvent& event) { m_choice.OnRadio(event.GetId()); }

void CThemeDlg::OnOK(wxCommandEvent&) {
    EngineChanger engine;
    // Commit stores the picks in the settings and applies them through the engine; EndModal then
    // makes ShowModal return wxID_OK.
    m_choice.Commit(m_settings, engine);
    EndModal(wxID_OK);
}
