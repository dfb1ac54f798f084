/*
 * Builds the proxy settings dialog and saves what it holds. CreateControls stacks rows downward
 * with a running y, fills each control from the configuration and enables the text fields from
 * their check boxes. OnUseProxy and OnUseAuth keep that enabling in step afterwards. OnOK checks
 * the port with ParseProxyPort, writes the values, commits them and only then ends the modal loop.
 */
#include "ui/ProxyDialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/log.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/AppConfig.h"
#include "app/ConfigKeys.h"
#include "platform/gui/WindowPlacement.h"
#include "ui/SettingsStyle.h"

namespace {

constexpr int kGap = 5;
constexpr long kHighestPort = 65535;

// Any nonzero stored value counts as set; with the default 0, an absent key reads as off.
bool ReadFlag(const char* key) {
    return ReadNumber(key, 0) != 0;
}

// Trim(true) strips trailing blanks and Trim(false) leading ones; the caller's string is
// untouched, since this works on a copy.
wxString Trimmed(wxString text) {
    return text.Trim(true).Trim(false);
}

}  // namespace

// Example: " +8080" skips the blank and the plus, then folds 8, 0, 8, 0 into 8080 and succeeds;
// "8080 " fails on its trailing blank, and "65536" fails on its last digit.
bool ParseProxyPort(const wxString& text, long& port) {
    size_t i = 0;
    while (i < text.length() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    if (i < text.length() && text[i] == '+') {
        ++i;
    }
    // Empty text, text of only blanks, or a lone "+" has no digits left and fails here.
    if (i == text.length()) {
        return false;
    }
    long value = 0;
    for (; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
        // Checked after every digit, so a long run of digits stops before the value could
        // overflow.
        if (value > kHighestPort) {
            return false;
        }
    }
    // Rejects "0" and "000", which pass the digit loop.
    if (value < 1) {
        return false;
    }
    // The out-parameter is written only on success; on any failure it keeps what it held.
    port = value;
    return true;
}

// clang-format off
wxBEGIN_EVENT_TABLE(ProxyDialog, wxDialog)
    EVT_BUTTON(ID_PROXY_OK, ProxyDialog::OnOK)
    EVT_CHECKBOX(ID_PROXY_USE, ProxyDialog::OnUseProxy)
    EVT_CHECKBOX(ID_PROXY_AUTH, ProxyDialog::OnUseAuth)
wxEND_EVENT_TABLE()
    // clang-format on

    ProxyDialog::ProxyDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxPoint& position, const wxSize& size, long style,
                             const wxString& name)
    : wxDialog(parent, id, title, position, size, style, name) {
    // The controls come first because they may enlarge the dialog, and the placement below uses
    // the final size.
    CreateControls();
    // The toolkit does not pass a dialog's creation position on to the display, which would
    // centre it over the program's window instead: it stands where it was made.
    if (position != wxDefaultPosition) {
        PlaceWindow(this, wxRect(position, GetSize()));
    }
}

ProxyDialog::~ProxyDialog() = default;

void ProxyDialog::CreateControls() {
    SetBackgroundColour(*wxWHITE);
    // Every text of the dialog in the settings face.
    SetFont(SettingsFont());
    // Returns the label so that a row's second label can add its height to the running y.
    auto label = [this](const char* text, int x, int y) {
        auto* control = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(text), wxPoint(x, y));
        ApplyFont(control, SettingsFont());
        control->SetForegroundColour(LinkRed());
        return control;
    };
    // Fields are as high as their font needs; check boxes fit their text and keep no
    // background colour of their own (SettingsStyle.h).
    auto field = [](wxTextCtrl* control, int width) {
        control->SetBackgroundColour(*wxWHITE);
        ApplyFont(control, SettingsFont(), width);
    };
    auto box = [](wxCheckBox* control) { ApplyFont(control, SettingsFont()); };

    useProxyCheckBox = new wxCheckBox(
        this, ID_PROXY_USE, wxString::FromUTF8("Połącz używając serwera proxy"), wxPoint(5, 5));
    box(useProxyCheckBox);
    useProxyCheckBox->SetValue(ReadFlag(Key::UseProxy));
    // y is the top of the next row; each row adds its height plus kGap.
    int y = useProxyCheckBox->GetSize().y + kGap;

    label("Serwer:", 5, y);
    y += label("Port:", 155, y)->GetSize().y + kGap;

    serverText = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(ReadText(Key::ProxyServer, "")),
                                wxPoint(5, y));
    field(serverText, 150);
    portText =
        new wxTextCtrl(this, wxID_ANY, wxString::Format("%ld", ReadNumber(Key::ProxyPort, 0)),
                       wxPoint(serverText->GetSize().x + 5, y));
    // Wide enough for the longest port, measured in the field's own font.
    portText->SetFont(SettingsFont());
    field(portText, FieldWidthFor(portText, "65535"));
    // The fields start enabled only when the box is ticked, the same rule OnUseProxy applies on
    // each click.
    serverText->Enable(useProxyCheckBox->GetValue());
    portText->Enable(useProxyCheckBox->GetValue());
    y += portText->GetSize().y + kGap;

    authCheckBox = new wxCheckBox(this, ID_PROXY_AUTH, wxString::FromUTF8("Uwierzytelniane Proxy"),
                                  wxPoint(5, y));
    box(authCheckBox);
    authCheckBox->SetValue(ReadFlag(Key::ProxyAuth));
    y += authCheckBox->GetSize().y + kGap;

    label("Użytkownik:", 5, y);
    y += label("Hasło:", 155, y)->GetSize().y + kGap;

    userText = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(ReadText(Key::ProxyUser, "")),
                              wxPoint(5, y));
    field(userText, 120);
    passwordText =
        new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(ReadProtectedText(Key::ProxyPass)),
                       wxPoint(130, y), wxDefaultSize, wxTE_PASSWORD);
    field(passwordText, 120);
    userText->Enable(authCheckBox->GetValue());
    passwordText->Enable(authCheckBox->GetValue());
    y += passwordText->GetSize().y + kGap;

    auto button = [this](int id, const char* text, int x, int top) {
        auto* control = new wxButton(this, id, wxString::FromUTF8(text), wxPoint(x, top));
        StyleLinkButton(control);
        return control;
    };
    wxButton* ok = button(ID_PROXY_OK, "OK", 5, y);
    button(wxID_CANCEL, "Anuluj", ok->GetSize().x + 10, y);

    // The desktop's controls are larger than the size the caller gives allows for: the
    // dialog grows until every control shows whole.
    wxSize content;
    // Finds the right and bottom edges of the furthest child, as exclusive bounds.
    for (const wxWindow* child : GetChildren()) {
        content.IncTo(wxSize(child->GetRect().GetRight() + 1, child->GetRect().GetBottom() + 1));
    }
    const wxSize client = GetClientSize();
    // max keeps the caller's size when it is larger; otherwise kGap is left beyond the last
    // control.
    SetClientSize(std::max(client.x, content.x + kGap), std::max(client.y, content.y + kGap));
}

void ProxyDialog::OnUseProxy(wxCommandEvent&) {
    serverText->Enable(useProxyCheckBox->GetValue());
    portText->Enable(useProxyCheckBox->GetValue());
}

void ProxyDialog::OnUseAuth(wxCommandEvent&) {
    userText->Enable(authCheckBox->GetValue());
    passwordText->Enable(authCheckBox->GetValue());
}

void ProxyDialog::OnOK(wxCommandEvent&) {
    const bool useProxy = useProxyCheckBox->GetValue();
    const bool useAuth = authCheckBox->GetValue();
    WriteNumber(Key::UseProxy, useProxy ? 1 : 0);
    WriteNumber(Key::ProxyAuth, useAuth ? 1 : 0);
    if (!useProxy) {
        CommitConfig();
        EndModal(0);
        return;
    }

    long port = 0;
    // Both flags are already written at this point, so a bad port still commits them. Server and
    // port keep their old values, the dialog stays open, and the error reaches the user through
    // the program's log target.
    if (!ParseProxyPort(portText->GetValue(), port)) {
        CommitConfig();
        wxLogError("%s", wxString::FromUTF8("Port musi być liczbą dodatnią!"));
        return;
    }
    WriteText(Key::ProxyServer, Trimmed(serverText->GetValue()).utf8_string());
    WriteNumber(Key::ProxyPort, port);

    const wxString user = Trimmed(userText->GetValue());
    // An empty user name keeps the stored user and password as they were, even with authentication
    // on.
    if (useAuth && !user.empty()) {
        WriteText(Key::ProxyUser, user.utf8_string());
        WriteProtectedText(Key::ProxyPass, Trimmed(passwordText->GetValue()).utf8_string());
    }
    CommitConfig();
    EndModal(0);
}
