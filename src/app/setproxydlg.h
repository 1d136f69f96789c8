#pragma once

#include <wx/dialog.h>

#include <functional>
#include <string>

namespace app {
class ISettings;
}
class wxTextCtrl;

// The proxy dialog (163, "代理设置"). "保存" (1, Enter) stores address ":" port; "应用" (2,
// also Escape and the close box) stores them too, then switches the proxy on through
// onApply.
class CProxyDlg : public wxDialog {
public:
    enum { IDD = 163, IDC_ADDRESS = 1015, IDC_PORT = 1016, ID_SAVE = 1, ID_APPLY = 2 };

    CProxyDlg(wxWindow* parent, app::ISettings& settings, std::function<void()> onApply);

    std::string m_strAddress;
    std::string m_strPort;

private:
    void OnInitDialog();
    void Store();
    void OnSave(wxCommandEvent&);
    void OnApply(wxCommandEvent&);
    void OnClose(wxCloseEvent&);

    app::ISettings& m_settings;
    std::function<void()> m_onApply;
    wxTextCtrl* m_address = nullptr;
    wxTextCtrl* m_port = nullptr;
};
