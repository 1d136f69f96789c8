#pragma once

#include "app/core/themechoice.h"

#include <wx/dialog.h>

#include <vector>

namespace app {
class ISettings;
}
class wxRadioButton;

// The theme dialog (156): four skins and four colours; OK stores and applies the picks.
class CThemeDlg : public wxDialog {
public:
    enum { IDD = 156 };

    CThemeDlg(wxWindow* parent, const std::string& dataDir, app::ISettings& settings);

    const app::CThemeChoice& Choice() const { return m_choice; }

private:
    void StartGroup();
    wxRadioButton* AddRadio(int id, const wxString& label);
    void OnRadio(wxCommandEvent& event);
    void OnOK(wxCommandEvent&);

    app::CThemeChoice m_choice;
    app::ISettings& m_settings;
    std::vector<wxRadioButton*> m_skinRadios, m_colourRadios;  // in the tables' order
};
