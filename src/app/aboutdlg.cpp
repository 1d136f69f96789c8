/*
 * Builds the About dialog: three text lines stacked beside the program icon at 48 pixels, with an
 * OK button aligned right underneath. SetSizerAndFit sizes the dialog to these contents before it
 * is centred on its parent.
 */
#include "app/aboutdlg.h"

#include "app/programicon.h"
#include "app/wxtext.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

CAboutDlg::CAboutDlg(wxWindow* parent) : wxDialog(parent, IDD, Ui("关于 Dasko")) {
    auto* lines = new wxBoxSizer(wxVERTICAL);
    for (const char* line : {"vexa Lumio视频客户端 ", "version:2.0.0.0 ",
                             "优酷，56,土豆，6房间网络视频客户端"}) {
        lines->Add(new wxStaticText(this, wxID_ANY, Ui(line)), 0, wxBOTTOM, 4);
    }
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(new wxStaticBitmap(this, wxID_ANY, ProgramIconBitmap(48)), 0,
              wxALL, 10);
    body->Add(lines, 1, wxALL, 10);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(body);
    top->Add(new wxButton(this, wxID_OK, Ui("确定")), 0, wxALL | wxALIGN_RIGHT, 8);
    SetSizerAndFit(top);
    CentreOnParent();
}
