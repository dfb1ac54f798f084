// The first two pages of the settings view: the offered sources, the address of another
// feed with "Dodaj", the user's own sources, the start channel and the channel list; the
// candidate-source test and the saving of the sources.

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "app/ConfigKeys.h"
#include "app/SuggestedSources.h"
#include "feeds/CandidateSource.h"
#include "ui/BrolavekApp.h"
#include "ui/DataFiles.h"
#include "ui/DisplayText.h"
#include "ui/Ids.h"
#include "ui/LinkLabel.h"
#include "ui/MainFrame.h"
#include "ui/SettingsIds.h"
#include "ui/SettingsStyle.h"

int SourcesSeparatorY = 0;

namespace {

constexpr int kGap = 5;
// Where the second column of an offered group starts.
constexpr int kSecondColumnX = 150;

const char kUrlHint[] = "Tu podaj adres konkretnego serwisu RSS";
const char kRejected[] = "Podany adres nie zawiera prawidłowego RSSa lub nie jest dostępny!";

wxString Text(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

ChannelList& Channels() {
    return TheApp().channelList;
}

// The page font: 9 points, code page 1250.
wxFont PageFont(wxFontWeight weight = wxFONTWEIGHT_NORMAL) {
    return wxFont(9, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, weight, false, wxString(),
                  wxFONTENCODING_CP1250);
}

// Text from a file or a feed shown as a label: an "&" in it is a character, not a
// keyboard mnemonic.
wxString AsLabel(const wxString& text) {
    return wxControl::EscapeMnemonics(text);
}

// A user channel: none of the alert channel, the built-in ones and those switched off.
bool IsOwnSource(const ChannelList& list, int index) {
    const Channel* channel = list.At(index);
    return channel != nullptr && channel->state != CHANNEL_DISABLED &&
           channel->state != CHANNEL_ALERT && !list.IsBuiltinMain(index) && !list.IsPartner(index);
}

}  // namespace

wxStaticText* MainFrame::AddPageText(wxWindow* page, const char* text, const wxPoint& at,
                                     bool bold) {
    auto* label = new wxStaticText(page, wxID_ANY, Text(text), at, wxDefaultSize, 0, "message");
    ApplyFont(label, PageFont(bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL));
    return label;
}

int MainFrame::BuildAddSourcePage() {
    const std::vector<OfferedGroup> groups = ReadSuggestedSources(FilesDir + "kansetup.cnf");
    pendingSources = 0;
    offeredUrls.Clear();
    wxFont::SetDefaultEncoding(wxFONTENCODING_CP1250);

    wxPanel* page = addSourcePage;
    int y = 5;
    y += AddPageText(page, "W Brolavku możesz czytać newsy z innych stron ", wxPoint(5, y))
             ->GetSize()
             .y +
         kGap;
    wxStaticText* intro =
        AddPageText(page, "www o ile mają one swoje serwisy w formacie", wxPoint(5, y));
    auto* rss = new LinkLabel(page, ID_LINK_LABEL, " RSS", wxPoint(5 + intro->GetSize().x, y),
                              wxDefaultSize, wxST_NO_AUTORESIZE, Key::DefaultLabel);
    ApplyFont(rss, PageFont().Underlined());
    rss->SetForegroundColour(LinkRed());
    rss->SetURL(wxString::FromUTF8("http://www." + PortalDomain + "/rss/"));
    y += rss->GetSize().y + kGap;
    y += AddPageText(page, "Maksymalnie możesz dodać 10 źródeł", wxPoint(5, y), true)->GetSize().y +
         kGap;
    for (const OfferedGroup& group : groups) {
        y = BuildSourcesGroup(group, y, kGap);
    }
    return y;
}

int MainFrame::BuildSourcesGroup(const OfferedGroup& group, int y, int gap) {
    auto* title = new wxStaticText(addSourcePage, wxID_ANY, AsLabel(group.title), wxPoint(5, y),
                                   wxDefaultSize, 0, "message");
    ApplyFont(title, PageFont(wxFONTWEIGHT_BOLD));
    y += title->GetSize().y + gap;

    const int top = y;
    int x = 5;
    for (const OfferedSource& source : group.sources) {
        if (source.column == 1 && x != kSecondColumnX) {
            x = kSecondColumnX;
            y = top;
        }
        auto* box = new wxCheckBox(addSourcePage, ID_SOURCE_CHECK, AsLabel(source.label),
                                   wxPoint(x, y), wxDefaultSize, 0, wxDefaultValidator, "check");
        box->SetName(source.url);
        offeredUrls.Add(source.url);
        ApplyFont(box, PageFont());
        y += box->GetSize().y + gap + 3;
    }
    return y;
}

int MainFrame::BuildAddUrlBlock(int y) {
    wxPanel* page = addSourcePage;
    y += AddPageText(page, "Po zaznaczeniu źródeł kliknij na Zapisz", wxPoint(10, y), true)
             ->GetSize()
             .y +
         kGap;
    SourcesSeparatorY = y;
    y += (separatorBitmap.IsOk() ? separatorBitmap.GetHeight() : 0) + 6;
    y += AddPageText(page, "Dodaj inne źródła", wxPoint(10, y), true)->GetSize().y + kGap;

    sourceUrlText = new wxTextCtrl(page, wxID_ANY, wxString(), wxPoint(5, y), wxSize(210, -1), 0,
                                   wxDefaultValidator, "text");
    sourceUrlText->SetValue(Text(kUrlHint));
    sourceUrlText->SetBackgroundColour(*wxWHITE);
    sourceUrlText->SetForegroundColour(LinkRed());
    ApplyFont(sourceUrlText, PageFont(), 210);

    addSourceButton = new wxButton(page, ID_ADD_SOURCE, "Dodaj", wxPoint(220, y - 2), wxDefaultSize,
                                   0, wxDefaultValidator, "button");
    addSourceButton->SetBackgroundColour(*wxWHITE);
    addSourceButton->SetForegroundColour(LinkRed());
    ApplyFont(addSourceButton, LinkFont());
    return y + addSourceButton->GetSize().y + kGap;
}

int MainFrame::BuildOwnSourcesBlock(int y) {
    wxStaticText* heading = AddPageText(addSourcePage, "Twoje źródła", wxPoint(10, y), true);
    y += heading->GetSize().y + 8;
    const ChannelList& list = Channels();
    bool any = false;
    for (int i = 0; i < list.Count(); ++i) {
        const Channel& channel = *list.At(i);
        const wxString url = wxString::FromUTF8(channel.url);
        if (!IsOwnSource(list, i) || offeredUrls.Index(url, true) != wxNOT_FOUND) {
            continue;
        }
        auto* box =
            new wxCheckBox(addSourcePage, ID_SOURCE_CHECK, AsLabel(DisplayText(channel.title)),
                           wxPoint(5, y), wxDefaultSize, 0, wxDefaultValidator, "check");
        box->SetName(url);
        box->SetValue(true);
        ApplyFont(box, PageFont());
        y += box->GetSize().y + 8;
        any = true;
    }
    if (!any) {
        heading->Destroy();
    }
    return y;
}

void MainFrame::BuildSourcesSettingsPage() {
    wxPanel* page = sourcesSettingsPage;
    const wxString choices[] = {Text("wiadomości"), "sport", "oba"};
    startChannelRadio = new wxRadioBox(page, ID_START_CHANNEL_RADIO, wxString(), wxPoint(5, 0),
                                       wxSize(GetSize().x - 25, -1), 3, choices, 3,
                                       wxRA_SPECIFY_COLS, wxDefaultValidator, "radioBox");
    const long stored = ReadNumber(Key::StartChannel, START_BOTH);
    // A stored number that names no choice shows the default.
    startChannelRadio->SetSelection(
        stored >= START_NEWS && stored <= START_BOTH ? static_cast<int>(stored) : START_BOTH);
    ApplyFont(startChannelRadio, SettingsFont(), GetSize().x - 25);

    const int top = startChannelRadio->GetSize().y + 3;
    const wxSize frame = GetSize();
    sourcesPanePanel =
        new wxPanel(page, wxID_ANY, wxPoint(0, top), wxSize(frame.x - 10, frame.y - top - 60),
                    wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    const wxSize panel = sourcesPanePanel->GetSize();
    sourcesPane =
        new BrowserPane(sourcesPanePanel, this, wxPoint(-2, -2), wxSize(panel.x + 2, panel.y + 2));
    // The toolkit gives the page its size only after the window's layout.
    page->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        FillSourcesPage();
        event.Skip();
    });
}

void MainFrame::BindSettingsEvents() {
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &MainFrame::OnNotebookPageChanged, this);
    addSourcePage->Bind(wxEVT_CHECKBOX, &MainFrame::OnSourceChecked, this, ID_SOURCE_CHECK);
    addSourcePage->Bind(wxEVT_PAINT, &MainFrame::OnPaintAddSourcePage, this);
    addSourceButton->Bind(wxEVT_BUTTON, &MainFrame::OnAddSource, this);
    optionsPage->Bind(wxEVT_BUTTON, &MainFrame::OnProxySettings, this, ID_PROXY_SETTINGS);
    saveButton->Bind(wxEVT_BUTTON, &MainFrame::OnSaveSettings, this);
}

// The separator across page 0 under the offered groups.
void MainFrame::OnPaintAddSourcePage(wxPaintEvent& event) {
    wxPaintDC dc(static_cast<wxWindow*>(event.GetEventObject()));
    if (separatorBitmap.IsOk()) {
        dc.DrawBitmap(separatorBitmap, 0, SourcesSeparatorY, true);
    }
}

wxCheckBox* MainFrame::FindSourceBox(const wxString& url) const {
    if (addSourcePage == nullptr) {
        return nullptr;
    }
    auto* box = dynamic_cast<wxCheckBox*>(wxWindow::FindWindowByName(url, addSourcePage));
    return box != nullptr && box->GetId() == ID_SOURCE_CHECK ? box : nullptr;
}

void MainFrame::InitSourceChecks() {
    pendingSources = 0;
    const ChannelList& list = Channels();
    for (const wxString& url : offeredUrls) {
        if (wxCheckBox* box = FindSourceBox(url)) {
            box->SetValue(list.urlMap.count(url.utf8_string()) != 0);
        }
    }
}

void MainFrame::EnableSourceChecks() {
    for (const wxString& url : offeredUrls) {
        if (wxCheckBox* box = FindSourceBox(url)) {
            box->Enable();
        }
    }
}

void MainFrame::DisableUncheckedSources() {
    for (const wxString& url : offeredUrls) {
        if (wxCheckBox* box = FindSourceBox(url)) {
            if (!box->GetValue()) {
                box->Disable();
            }
        }
    }
}

void MainFrame::ApplySourceLimit() {
    const bool room = Channels().Count() + pendingSources < MAX_CHANNELS;
    if (room) {
        EnableSourceChecks();
    } else {
        DisableUncheckedSources();
    }
    if (addSourceButton != nullptr) {
        addSourceButton->Enable(room);
    }
}

void MainFrame::TickOfferedBox(const wxString& url) {
    wxCheckBox* box = FindSourceBox(url);
    if (box != nullptr && !box->GetValue()) {
        box->SetValue(true);
        ApplySourceLimit();
    }
}

void MainFrame::OnSourceChecked(wxCommandEvent& event) {
    pendingSources += event.IsChecked() ? 1 : -1;
    ApplySourceLimit();
}

bool MainFrame::TestCandidateSource(const wxString& url) {
    return ::TestCandidateSource(Channels(), url.utf8_string());
}

void MainFrame::OnAddSource(wxCommandEvent&) {
    SetCursor(LoadDataCursor("hourglas.ani", wxCURSOR_WAIT));
    const std::string typed = sourceUrlText->GetValue().utf8_string();
    if (TestCandidateSource(wxString::FromUTF8(TrimmedAddress(typed)))) {
        Channels().SaveChannels();
        // The rebuild destroys this button: it waits until the click has been handled.
        CallAfter([] { TheApp().ShowMainFrameSettings()->Show(); });
    } else {
        wxLogError("%s", Text(kRejected));
    }
    SetCursor(*wxSTANDARD_CURSOR);
}

void MainFrame::PromptForSource() {
    wxTextEntryDialog prompt(this, wxString(), Text("Dodawanie wiadomości do Brolavka"), wxString(),
                             wxOK | wxCANCEL | wxCENTRE);
    prompt.SetForegroundColour(wxColour(9, 9, 9));
    prompt.SetValue(Text(kUrlHint));
    if (prompt.ShowModal() != wxID_OK) {
        return;
    }
    SetCursor(LoadDataCursor("hourglas.ani", wxCURSOR_WAIT));
    const wxString address = wxString::FromUTF8(TrimmedAddress(prompt.GetValue().utf8_string()));
    if (TestCandidateSource(address)) {
        TickOfferedBox(address);
    } else {
        wxLogError("%s", Text(kRejected));
    }
    ReloadChannelList();
    Channels().SaveChannels();
    SetCursor(*wxSTANDARD_CURSOR);
}

void MainFrame::OnNotebookPageChanged(wxBookCtrlEvent& event) {
    // A notebook on its way out changes pages too: only the current one counts.
    if (notebook == nullptr || event.GetEventObject() != notebook) {
        event.Skip();
        return;
    }
    if (notebook->GetSelection() == 1 && sourcesPane != nullptr) {
        Channels().ShowChannelList(sourcesPane);
    }
    Refresh(true);
    event.Skip();
}

void MainFrame::SaveSources() {
    ChannelList& list = Channels();
    // A copy: a handler that runs while a candidate downloads may rebuild the view.
    const wxArrayString offered = offeredUrls;
    for (const wxString& url : offered) {
        wxCheckBox* box = FindSourceBox(url);
        if (box == nullptr) {
            continue;
        }
        const std::string address = url.utf8_string();
        const bool followed = list.urlMap.count(address) != 0;
        if (box->GetValue()) {
            if (list.Count() < MAX_CHANNELS && !followed) {
                TestCandidateSource(url);
            }
        } else if (followed) {
            const int index = list.FindChannel(address);
            if (index != 0 && IsOwnSource(list, index)) {
                list.RemoveChannel(index);
            }
        }
    }

    for (int i = 0; i < list.Count();) {
        wxCheckBox* box =
            IsOwnSource(list, i) ? FindSourceBox(wxString::FromUTF8(list.At(i)->url)) : nullptr;
        const int count = list.Count();
        if (box != nullptr && !box->GetValue()) {
            list.RemoveChannel(i);
        }
        // After a removal the next channel has moved into this index.
        if (list.Count() == count) {
            ++i;
        }
    }
    list.SaveChannels();
}
