/*
 * Shows text in a modal OK box with no parent, converting the GBK caption and text for wx.
 */
#include "app/wxmessagebox.h"

#include "app/wxtext.h"

#include <wx/msgdlg.h>

void CWxMessageBox::Show(const std::string& text, const std::string& caption) {
    wxMessageBox(GbkToWx(text), caption.empty() ? wxString("parlow") : GbkToWx(caption), wxOK,
                 nullptr);
}
