#pragma once

#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;

// The dialog's own control ids.
constexpr int ID_PROXY_USE = 1;
constexpr int ID_PROXY_OK = 2;
constexpr int ID_PROXY_AUTH = 3;

// Switches the HTTP proxy on or off and takes its server, port, user name and password.
// The fields are filled from the configuration once, when the dialog is made; OK writes
// them back (the password only in protected form) and puts them on disk at once. "Anuluj"
// and Esc write nothing.
class ProxyDialog : public wxDialog {
  public:
    ProxyDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                const wxSize& size, long style, const wxString& name);
    ~ProxyDialog() override;

    void CreateControls();

    wxCheckBox* useProxyCheckBox = nullptr;
    wxCheckBox* authCheckBox = nullptr;
    wxTextCtrl* serverText = nullptr;
    wxTextCtrl* portText = nullptr;
    wxTextCtrl* userText = nullptr;
    wxTextCtrl* passwordText = nullptr;

  private:
    void OnOK(wxCommandEvent& event);
    void OnUseProxy(wxCommandEvent& event);
    void OnUseAuth(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

// Reads a port as the dialog takes it: blanks and one "+" may lead, then digits and
// nothing after them; the value must be a TCP port (1 to 65535). False otherwise.
bool ParseProxyPort(const wxString& text, long& port);
