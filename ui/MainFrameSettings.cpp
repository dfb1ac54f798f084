// The settings view of the main window: the notebook with its three pages, the options
// page, the proxy button and Save.

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "app/ConfigKeys.h"
#include "ui/BrolavekApp.h"
#include "ui/DataFiles.h"
#include "ui/FreshNews.h"
#include "ui/Ids.h"
#include "ui/LinkLabel.h"
#include "ui/MainFrame.h"
#include "ui/ProxyDialog.h"
#include "ui/SettingsIds.h"
#include "ui/SettingsStyle.h"
#include "ui/TickerBar.h"

namespace {

// Blank space around the bands of the options page.
constexpr int kBandSpace = 6;
// How far the first page scrolls at a step.
constexpr int kScrollStep = 10;

int EdgeChoice(long stored) {
    switch (stored) {
        case EDGE_BOTTOM:
            return 1;
        case EDGE_FLOATING:
            return 2;
        default:
            return 0;
    }
}

int EdgeOfChoice(int choice) {
    switch (choice) {
        case 1:
            return EDGE_BOTTOM;
        case 2:
            return EDGE_FLOATING;
        default:
            return EDGE_TOP;
    }
}

bool ReadFlag(const char* key, long fallback) {
    return ReadNumber(key, fallback) != 0;
}

void WriteFlag(const char* key, bool value) {
    WriteNumber(key, value ? 1 : 0);
}

// The bar's edge setting, under the bar's window name. Asking for the bar makes it (hidden)
// when there is none yet.
std::string EdgeKey() {
    return TheApp().GetTickerBar()->GetName().utf8_string() + Key::Edge;
}

wxString Text(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

// A white page of the notebook: a panel, or a window that scrolls its content up and down.
template <class Page>
Page* MakeSettingsPage(wxNotebook* notebook, long scrolls = 0) {
    const long style = wxNO_BORDER | scrolls;
    auto* page = new Page(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxTAB_TRAVERSAL | style, "panel");
    page->SetWindowStyle(style);
    page->SetBackgroundColour(*wxWHITE);
    return page;
}

}  // namespace

int MainFrame::SettingsContentRight(bool scrolls) const {
    // The notebook is 2 pixels narrower than the window; a margin like the one on the left.
    const int right = GetSize().x - 2 - 5;
    return scrolls ? right - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) : right;
}

void MainFrame::BuildSettingsView() {
    // Always from scratch: the controls start from the stored values. The pointers go
    // first, so that no handler reaches a control while it is destroyed.
    wxWindow* oldNotebook = notebook;
    wxWindow* oldSaveButton = saveButton;
    ForgetSettingsControls();
    if (oldNotebook != nullptr) {
        oldNotebook->Destroy();
    }
    if (oldSaveButton != nullptr) {
        oldSaveButton->Destroy();
    }

    notebook =
        new wxNotebook(this, ID_SETTINGS_NOTEBOOK, wxPoint(0, 20), wxSize(0, 0), 0, "notebook");
    notebook->SetWindowStyle(wxNO_BORDER);
    // The tabs, and every page and control, in the settings face.
    notebook->SetFont(SettingsFont());
    NarrowTabs(notebook);
    // Its text colour stays the toolkit's: here a notebook passes it on to its tabs, pages and
    // every control on them, and white would hide all their text.
    notebook->SetBackgroundColour(*wxWHITE);

    optionsPage = MakeSettingsPage<wxPanel>(notebook);
    SetBackgroundColour(*wxWHITE);

    separatorBitmap = LoadDataBitmap("li_opcj.gif");
    saveBitmap = LoadDataBitmap("zapisz.gif");
    int bandHeight = 0;
    if (separatorBitmap.IsOk()) {
        bandHeight = separatorBitmap.GetHeight();
        separatorBitmap = wxBitmap(separatorBitmap.ConvertToImage().Scale(GetSize().x, bandHeight));
    }

    BuildOptionsPage(bandHeight + kBandSpace);
    BuildSaveButton();

    // The first page scrolls when its groups and sources are taller than the view.
    auto* sourcesPage = MakeSettingsPage<wxScrolledWindow>(notebook, wxVSCROLL);
    addSourcePage = sourcesPage;
    const int contentHeight = BuildOwnSourcesBlock(BuildAddUrlBlock(BuildAddSourcePage()));
    sourcesPage->SetScrollRate(0, kScrollStep);
    sourcesPage->SetVirtualSize(0, contentHeight);

    sourcesSettingsPage = MakeSettingsPage<wxPanel>(notebook);
    BuildSourcesSettingsPage();

    notebook->AddPage(addSourcePage, Text("Dodaj źródło"));
    notebook->AddPage(sourcesSettingsPage, Text("Ustawienia źródeł"));
    notebook->AddPage(optionsPage, Text("Opcje"));
    BindSettingsEvents();
}

void MainFrame::ForgetSettingsControls() {
    notebook = nullptr;
    saveButton = nullptr;
    addSourcePage = nullptr;
    sourcesSettingsPage = nullptr;
    optionsPage = nullptr;
    sourcesPanePanel = nullptr;
    sourcesPane = nullptr;
    barEdgeRadio = nullptr;
    onceCheck = nullptr;
    notifyCheck = nullptr;
    soundCheck = nullptr;
    onTopCheck = nullptr;
    autostartCheck = nullptr;
    feedbackText = nullptr;
    feedbackLink = nullptr;
    startChannelRadio = nullptr;
    sourceUrlText = nullptr;
    addSourceButton = nullptr;
}

void MainFrame::BuildOptionsPage(int band) {
    wxFont::SetDefaultEncoding(wxFONTENCODING_CP1250);
    wxPanel* page = optionsPage;
    const int right = SettingsContentRight(false);
    int y = 5 + band;

    auto heading = [&](const char* text) {
        auto* label = new wxStaticText(page, wxID_ANY, wxString(), wxPoint(5, y), wxDefaultSize, 0,
                                       "message");
        ApplyFontAndText(label, SettingsFont(wxFONTWEIGHT_BOLD), Text(text), right - 5);
        y += label->GetSize().y + 3;
    };
    auto check = [&](const char* text, bool value, int advance) {
        auto* box = new wxCheckBox(page, wxID_ANY, wxString(), wxPoint(5, y), wxDefaultSize, 0,
                                   wxDefaultValidator, "check");
        ApplyFontAndText(box, SettingsFont(), Text(text), right - 5);
        box->SetValue(value);
        y += box->GetSize().y + advance;
        return box;
    };

    heading("Pasek z wiadomościami");
    const wxString edges[] = {Text("góra"), Text("dół"), Text("ruchomy")};
    barEdgeRadio = new wxRadioBox(page, ID_BAR_EDGE_RADIO, wxString(), wxPoint(5, y),
                                  wxSize(GetSize().x - 20, -1), 3, edges, 3, wxRA_SPECIFY_COLS,
                                  wxDefaultValidator, "radioBox");
    ApplyFont(barEdgeRadio, SettingsFont(), GetSize().x - 20);
    barEdgeRadio->SetSelection(EdgeChoice(ReadNumber(EdgeKey(), EDGE_FLOATING)));
    y += barEdgeRadio->GetSize().y + 6;

    onceCheck = check("Wyświetlaj każdą informację tylko raz", ReadFlag(Key::ShowOnce, 1), 3);
    y += band;
    notifyCheck =
        check("Wyświetlaj  powiadomienia o przełomowych informacjach", ReadFlag(Key::Notify, 1), 3);
    soundCheck = check("Powiadomienia z dzwiękiem", ReadFlag(Key::Sound, 1), 6);
    y += band;

    heading("Opcje ogólne");
    onTopCheck = check("Okno zawsze na wierzchu", ReadFlag(Key::MainOnTop, 0), 3);
    autostartCheck =
        check("Otwieraj  zawsze po otwarciu komputera", ReadFlag(Key::Autostart, 0), 3);

    auto* proxyButton = new wxButton(page, ID_PROXY_SETTINGS, "Konfiguruj Proxy", wxPoint(5, y),
                                     wxDefaultSize, 0, wxDefaultValidator, "button");
    StyleLinkButton(proxyButton);

    feedbackText = new wxStaticText(page, wxID_ANY, "Masz uwagi - ", wxDefaultPosition,
                                    wxDefaultSize, 0, "message");
    ApplyFont(feedbackText, SettingsFont());
    feedbackText->SetForegroundColour(LinkRed());
    feedbackLink = new LinkLabel(page, ID_LINK_LABEL, "napisz do nas", wxDefaultPosition,
                                 wxDefaultSize, 0, Key::DefaultLabel);
    ApplyFont(feedbackLink, SettingsFont().Underlined());
    feedbackLink->SetForegroundColour(LinkRed());
    feedbackLink->SetURL(wxString::FromUTF8("mailto:brolavek@" + PortalDomain));

    // Beside the button, level with its lower edge; under it where the line has no room.
    const wxRect button = proxyButton->GetRect();
    wxPoint at(5 + button.width + 40, button.GetBottom() + 1 - 15);
    if (at.x + feedbackText->GetSize().x + feedbackLink->GetSize().x > right) {
        at = wxPoint(5, button.GetBottom() + 1 + 3);
    }
    feedbackText->Move(at);
    feedbackLink->Move(feedbackText->GetRect().GetRight() + 1, at.y);
}

void MainFrame::BuildSaveButton() {
    saveButton =
        new wxBitmapButton(this, wxID_OK, saveBitmap, wxPoint(5, GetSize().y - 15), wxSize(50, 12),
                           wxBU_EXACTFIT | wxBORDER_NONE, wxDefaultValidator, "button");
    saveButton->SetCursor(LoadDataCursor("harrow.cur", wxCURSOR_HAND));
}

void MainFrame::OnProxySettings(wxCommandEvent&) {
    ProxyDialog dialog(nullptr, wxID_ANY, "Ustaw Proxy", GetPosition() + wxPoint(30, 100),
                       wxSize(260, 160), wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP, "popupInfo");
    dialog.ShowModal();
}

void MainFrame::OnSaveSettings(wxCommandEvent&) {
    BrolavekApp& app = TheApp();
    SetCursor(LoadDataCursor("hourglas.ani", wxCURSOR_WAIT));
    // Read before the first download: handlers that run while it waits may rebuild the view.
    const bool autostart = autostartCheck->GetValue();
    const bool once = onceCheck->GetValue();
    const bool sound = soundCheck->GetValue();
    const bool notify = notifyCheck->GetValue();
    const int startChannel = startChannelRadio->GetSelection();
    const int edgeChoice = barEdgeRadio->GetSelection();
    const bool onTop = onTopCheck->GetValue();

    WriteFlag(Key::Autostart, autostart);
    app.SetAutostart(autostart);
    WriteFlag(Key::ShowOnce, once);
    WriteFlag(Key::Sound, sound);
    WriteFlag(Key::Notify, notify);

    WriteNumber(Key::StartChannel, startChannel);
    app.ApplyStartChannel(startChannel);

    SaveBarEdge(edgeChoice);

    if (onTop != ReadFlag(Key::MainOnTop, 0)) {
        WriteFlag(Key::MainOnTop, onTop);
        app.ShowMainFrame()->SetWindowStyle(wxNO_BORDER | wxCLIP_CHILDREN | wxSYSTEM_MENU |
                                            (onTop ? wxSTAY_ON_TOP : 0));
    }
    CommitConfig();

    SaveSources();

    MainFrame* main = app.ShowMainFrame();
    RefreshPages(*main);
    main->Show();
    NoteFreshNewsSeen(app);
    SetCursor(*wxSTANDARD_CURSOR);
}

void MainFrame::SaveBarEdge(int choice) {
    TickerBar* bar = TheApp().GetTickerBar();
    const std::string key = EdgeKey();
    const long old = ReadNumber(key, EDGE_FLOATING);
    const int edge = EdgeOfChoice(choice);
    WriteNumber(key, edge);
    if (edge == EDGE_FLOATING) {
        bar->Dock(EDGE_FLOATING);
    }
    // A hidden bar takes the new edge when it is next shown.
    if (edge != old && bar->IsShown()) {
        bar->ApplySettings();
    }
}
