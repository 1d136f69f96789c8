/*
 * Edits the proxy address and port in a modal dialog. The constructor builds the fields and
 * buttons, then fills them from the stored proxy value split by SplitProxyValue. Save, Enter,
 * apply and the close box all go through Store, which copies the fields to m_strAddress and
 * m_strPort and saves them with SaveProxyFields. Only the apply way then calls onApply.
 */
#include "app/setproxydlg.h"

#include "app/core/proxyrules.h"
#include "app/core/settings.h"
#include "app/wxtext.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CProxyDlg::CProxyDlg(wxWindow* parent, app::ISettings& settings, std::function<void()> onApply)
    : wxDialog(parent, IDD, Ui("代理设置")), m_settings(settings), m_onApply(std::move(onApply)) {
    m_address = new wxTextCtrl(this, IDC_ADDRESS, "", wxDefaultPosition, wxSize(160, -1),
                               wxTE_PROCESS_ENTER);
    m_port = new wxTextCtrl(this, IDC_PORT, "", wxDefaultPosition, wxSize(60, -1),
                            wxTE_PROCESS_ENTER);
    auto* save = new wxButton(this, ID_SAVE, Ui("保存"));
    auto* apply = new wxButton(this, ID_APPLY, Ui("应用"));
    save->SetDefault();
    SetAffirmativeId(ID_SAVE);
    SetEscapeId(ID_APPLY);

    auto* fields = new wxFlexGridSizer(2, 5, 5);
    fields->Add(new wxStaticText(this, wxID_ANY, Ui("地址：")), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(m_address, 1, wxEXPAND);
    fields->Add(new wxStaticText(this, wxID_ANY, Ui("端口：")), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(m_port, 0);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(save, 0, wxRIGHT, 8);
    buttons->Add(apply);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, Ui("支持http代理")), 0, wxALL, 8);
    top->Add(fields, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);
    top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 8);
    SetSizerAndFit(top);
    CentreOnScreen();

    Bind(wxEVT_BUTTON, &CProxyDlg::OnSave, this, ID_SAVE);
    // Bound without an id, so Enter in either field saves.
    Bind(wxEVT_TEXT_ENTER, &CProxyDlg::OnSave, this);
    Bind(wxEVT_BUTTON, &CProxyDlg::OnApply, this, ID_APPLY);
    Bind(wxEVT_CLOSE_WINDOW, &CProxyDlg::OnClose, this);
    // Called last, since it writes into both text controls.
    OnInitDialog();
}

void CProxyDlg::OnInitDialog() {
    app::ProxyFields fields =
        app::SplitProxyValue(m_settings.ReadText(app::keys::kProxy, app::keys::kProxyValue, ""));
    m_strAddress = fields.address;
    m_strPort = fields.port;
    m_address->SetValue(GbkToWx(m_strAddress));
    m_port->SetValue(GbkToWx(m_strPort));
}

void CProxyDlg::Store() {
    m_strAddress = WxToGbk(m_address->GetValue());
    m_strPort = WxToGbk(m_port->GetValue());
    app::SaveProxyFields(m_settings, {m_strAddress, m_strPort});
}

void CProxyDlg::OnSave(wxCommandEvent&) {
    Store();
    EndModal(ID_SAVE);
}

void CProxyDlg::OnApply(wxCommandEvent&) {
    Store();
    EndModal(ID_APPLY);
    // Runs after Store, so the callback sees the saved values; an empty function is skipped.
    if (m_onApply) {
        m_onApply();
    }
}

void CProxyDlg::OnClose(wxCloseEvent&) {
    // The close event is handled without Skip, so wx's default close does not run; OnApply stores
    // the fields and ends the modal loop.
    wxCommandEvent apply(wxEVT_BUTTON, ID_APPLY);
    OnApply(apply);
}
