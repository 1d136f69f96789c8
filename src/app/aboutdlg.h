#pragma once

#include <wx/dialog.h>

// The About box (100): the program icon, its name and version, the sites it serves.
class CAboutDlg : public wxDialog {
public:
    enum { IDD = 100 };
    explicit CAboutDlg(wxWindow* parent);
};
