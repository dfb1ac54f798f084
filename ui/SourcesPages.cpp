// The first two pages of the settings view: the offered sources, the address of another
// feed with "Dodaj", the user's own sources, the start channel and the channel list; the
// candidate-source test and the saving of the sources.

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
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

// The y at which the page's separator bitmap is drawn, in page coordinates. BuildAddUrlBlock sets
// it under the "save" line, and OnPaintAddSourcePage reads it on each paint; it stays 0 until that
// block is built.
int SourcesSeparatorY = 0;

namespace {

// The vertical room left between one stacked item of the page and the next.
constexpr int kGap = 5;
// Where the second column of an offered group starts.
constexpr int kSecondColumnX = 150;
// The address field is at least this wide.
constexpr int kUrlFieldWidth = 210;

// The address field and the prompt both start with this hint, so a field left untouched still
// holds it when it is tested.
const char kUrlHint[] = "Tu podaj adres konkretnego serwisu RSS";
const char kRejected[] = "Podany adres nie zawiera prawidłowego RSSa lub nie jest dostępny!";

// The Polish literals are stored as UTF-8 bytes, so they are converted explicitly rather than
// through the current locale.
wxString Text(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

// The application's single channel list, which every method here reads and changes.
ChannelList& Channels() {
    return TheApp().channelList;
}

// A user channel: none of the alert channel, the built-in ones and those switched off.
bool IsOwnSource(const ChannelList& list, int index) {
    // An index with no channel gives null here, and that counts as not an own source.
    const Channel* channel = list.At(index);
    return channel != nullptr && channel->state != CHANNEL_DISABLED &&
           channel->state != CHANNEL_ALERT && !list.IsBuiltinMain(index) && !list.IsPartner(index);
}

// Makes the prompt's field wide enough for the text it starts with, the prompt around it.
void FitPromptToItsText(wxTextEntryDialog& prompt) {
    // Only the text fields among the dialog's children are widened, and never narrowed, because
    // the larger of their minimum and the text's width is kept. Fit then resizes the dialog around
    // them before it is centred.
    for (wxWindow* child : prompt.GetChildren()) {
        if (auto* field = dynamic_cast<wxTextCtrl*>(child)) {
            const wxSize least = field->GetMinSize();
            field->SetMinSize(
                wxSize(std::max(least.x, FieldWidthFor(field, field->GetValue())), least.y));
        }
    }
    prompt.Fit();
    prompt.CentreOnParent();
}

}  // namespace

wxStaticText* MainFrame::AddPageText(wxWindow* page, const wxString& text, const wxPoint& at,
                                     int right, bool bold) {
    // Each page text is named "message" and wrapped to the room between its x and `right`; the
    // caller stacks the next item under the returned label's height.
    auto* label = new wxStaticText(page, wxID_ANY, wxString(), at, wxDefaultSize, 0, "message");
    ApplyFontAndText(label, SettingsFont(bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL), text,
                     right - at.x);
    return label;
}

int MainFrame::BuildAddSourcePage() {
    // The offered groups are read again on each build. pendingSources and offeredUrls are reset so
    // that nothing from a previous build of the page is counted or looked up.
    const std::vector<OfferedGroup> groups = ReadSuggestedSources(FilesDir + "kansetup.cnf");
    pendingSources = 0;
    offeredUrls.Clear();
    // This is the same encoding that SettingsFont and LinkFont ask for.
    wxFont::SetDefaultEncoding(wxFONTENCODING_CP1250);

    wxPanel* page = addSourcePage;
    const int right = SettingsContentRight(true);
    int y = 5;
    y += AddPageText(page, Text("W Brolavku możesz czytać newsy z innych stron "), wxPoint(5, y),
                     right)
             ->GetSize()
             .y +
         kGap;
    // The leading blank in " RSS" keeps the link apart from the text it follows.
    auto* rss = new LinkLabel(page, ID_LINK_LABEL, " RSS", wxDefaultPosition, wxDefaultSize,
                              wxST_NO_AUTORESIZE, Key::DefaultLabel);
    ApplyFont(rss, SettingsFont().Underlined());
    rss->SetForegroundColour(LinkRed());
    rss->SetURL(wxString::FromUTF8("http://www." + PortalDomain + "/rss/"));
    // The link follows the text on its last line: the text leaves room for it.
    wxStaticText* intro = AddPageText(page, Text("www o ile mają one swoje serwisy w formacie"),
                                      wxPoint(5, y), right - rss->GetSize().x);
    rss->Move(EndOfLastLine(intro));
    y += intro->GetSize().y + kGap;
    y += AddPageText(page, Text("Maksymalnie możesz dodać 10 źródeł"), wxPoint(5, y), right, true)
             ->GetSize()
             .y +
         kGap;
    for (const OfferedGroup& group : groups) {
        // Each group starts where the previous one ended and returns its own bottom, which becomes
        // the y for the next group.
        y = BuildSourcesGroup(group, y, kGap);
    }
    return y;
}

int MainFrame::BuildSourcesGroup(const OfferedGroup& group, int y, int gap) {
    const int right = SettingsContentRight(true);
    y += AddPageText(addSourcePage, group.title, wxPoint(5, y), right, true)->GetSize().y + gap;

    const int top = y;
    int x = 5;
    for (const OfferedSource& source : group.sources) {
        // The first source of column 1 moves x to kSecondColumnX and y back to the group's top, so
        // the second column starts level with the first; later column-1 sources continue downward
        // from there.
        if (source.column == 1 && x != kSecondColumnX) {
            x = kSecondColumnX;
            y = top;
        }
        auto* box = new wxCheckBox(addSourcePage, ID_SOURCE_CHECK, wxString(), wxPoint(x, y),
                                   wxDefaultSize, 0, wxDefaultValidator, "check");
        // The box is named by its URL, so FindSourceBox can find it again by name.
        box->SetName(source.url);
        offeredUrls.Add(source.url);
        // A label too long for its column goes on in further lines.
        const int columnRight = x == kSecondColumnX ? right : kSecondColumnX - gap;
        ApplyFontAndText(box, SettingsFont(), source.label, columnRight - x);
        y += box->GetSize().y + gap + 3;
    }
    return y;
}

int MainFrame::BuildAddUrlBlock(int y) {
    wxPanel* page = addSourcePage;
    const int right = SettingsContentRight(true);
    y += AddPageText(page, Text("Po zaznaczeniu źródeł kliknij na Zapisz"), wxPoint(10, y), right,
                     true)
             ->GetSize()
             .y +
         kGap;
    // The separator goes at the current y, and the following items skip its height plus 6; if the
    // bitmap did not load, they skip only the 6.
    SourcesSeparatorY = y;
    y += (separatorBitmap.IsOk() ? separatorBitmap.GetHeight() : 0) + 6;
    y += AddPageText(page, Text("Dodaj inne źródła"), wxPoint(10, y), right, true)->GetSize().y +
         kGap;

    sourceUrlText = new wxTextCtrl(page, wxID_ANY, wxString(), wxPoint(5, y), wxDefaultSize, 0,
                                   wxDefaultValidator, "text");
    sourceUrlText->SetValue(Text(kUrlHint));
    sourceUrlText->SetBackgroundColour(*wxWHITE);
    sourceUrlText->SetForegroundColour(LinkRed());
    sourceUrlText->SetFont(SettingsFont());
    // Wide enough for the hint it starts with.
    const int hintWidth = FieldWidthFor(sourceUrlText, Text(kUrlHint));
    ApplyFont(sourceUrlText, SettingsFont(),
              std::min(std::max(kUrlFieldWidth, hintWidth), right - 5));
    const wxRect field = sourceUrlText->GetRect();

    addSourceButton = new wxButton(page, ID_ADD_SOURCE, "Dodaj", wxDefaultPosition, wxDefaultSize,
                                   0, wxDefaultValidator, "button");
    StyleLinkButton(addSourceButton);
    // Beside the field; under it where the line has no room.
    const wxSize button = addSourceButton->GetSize();
    // The button goes beside the field when the field's end plus a 5-pixel gap plus the button's
    // width fits within `right`. For a field ending at 215 and a button 50 wide, 215 + 5 + 50 =
    // 270, which fits a right of 300. The block's height is then the taller of the field plus 2
    // and the button.
    if (field.GetRight() + 1 + 5 + button.x <= right) {
        addSourceButton->Move(field.GetRight() + 1 + 5, y - 2);
        return y + std::max(field.height + 2, button.y) + kGap;
    }
    // When there is no room beside the field, the button goes 3 pixels under it at the left
    // margin, and the next item starts under the button.
    addSourceButton->Move(5, field.GetBottom() + 1 + 3);
    return addSourceButton->GetRect().GetBottom() + 1 + kGap;
}

int MainFrame::BuildOwnSourcesBlock(int y) {
    const int right = SettingsContentRight(true);
    wxStaticText* heading =
        AddPageText(addSourcePage, Text("Twoje źródła"), wxPoint(10, y), right, true);
    y += heading->GetSize().y + 8;
    const ChannelList& list = Channels();
    bool any = false;
    for (int i = 0; i < list.Count(); ++i) {
        const Channel& channel = *list.At(i);
        const wxString url = wxString::FromUTF8(channel.url);
        // Offered URLs already have a box among the groups, so they get no second box here; the
        // comparison is case-sensitive.
        if (!IsOwnSource(list, i) || offeredUrls.Index(url, true) != wxNOT_FOUND) {
            continue;
        }
        auto* box = new wxCheckBox(addSourcePage, ID_SOURCE_CHECK, wxString(), wxPoint(5, y),
                                   wxDefaultSize, 0, wxDefaultValidator, "check");
        box->SetName(url);
        ApplyFontAndText(box, SettingsFont(), DisplayText(channel.title), right - 5);
        // These boxes start ticked, because every channel listed here is already followed.
        box->SetValue(true);
        y += box->GetSize().y + 8;
        any = true;
    }
    if (!any) {
        // The heading is destroyed when no own source is listed.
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
    // The stored number is used directly as the radio box's selection index.
    const long stored = ReadNumber(Key::StartChannel, START_BOTH);
    // A stored number that names no choice shows the default.
    startChannelRadio->SetSelection(
        stored >= START_NEWS && stored <= START_BOTH ? static_cast<int>(stored) : START_BOTH);
    ApplyFont(startChannelRadio, SettingsFont(), GetSize().x - 25);

    // The pane fills the page below the radio box, minus 60 pixels of the window's height.
    const int top = startChannelRadio->GetSize().y + 3;
    const wxSize frame = GetSize();
    sourcesPanePanel =
        new wxPanel(page, wxID_ANY, wxPoint(0, top), wxSize(frame.x - 10, frame.y - top - 60),
                    wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    const wxSize panel = sourcesPanePanel->GetSize();
    // The browser pane starts at (-2, -2) and is 2 pixels larger, so its left and top two pixels
    // lie outside the panel and are hidden.
    sourcesPane =
        new BrowserPane(sourcesPanePanel, this, wxPoint(-2, -2), wxSize(panel.x + 2, panel.y + 2));
    // The toolkit gives the page its size only after the window's layout.
    page->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        FillSourcesPage();
        event.Skip();
    });
}

void MainFrame::BindSettingsEvents() {
    // Every window bound here is dereferenced, so the notebook, the pages, addSourceButton and
    // saveButton must exist before this call.
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &MainFrame::OnNotebookPageChanged, this);
    // All source boxes, offered and own, share ID_SOURCE_CHECK, so this one handler serves every
    // one of them.
    addSourcePage->Bind(wxEVT_CHECKBOX, &MainFrame::OnSourceChecked, this, ID_SOURCE_CHECK);
    addSourcePage->Bind(wxEVT_PAINT, &MainFrame::OnPaintAddSourcePage, this);
    addSourceButton->Bind(wxEVT_BUTTON, &MainFrame::OnAddSource, this);
    optionsPage->Bind(wxEVT_BUTTON, &MainFrame::OnProxySettings, this, ID_PROXY_SETTINGS);
    saveButton->Bind(wxEVT_BUTTON, &MainFrame::OnSaveSettings, this);
}

// The separator across page 0 under the offered groups.
void MainFrame::OnPaintAddSourcePage(wxPaintEvent& event) {
    // The page is taken from the event, so the same handler paints whichever window sent the
    // event.
    auto* page = static_cast<wxWindow*>(event.GetEventObject());
    wxPaintDC dc(page);
    // The separator scrolls with the page.
    if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(page)) {
        scrolled->DoPrepareDC(dc);
    }
    if (separatorBitmap.IsOk()) {
        dc.DrawBitmap(separatorBitmap, 0, SourcesSeparatorY, true);
    }
}

wxCheckBox* MainFrame::FindSourceBox(const wxString& url) const {
    if (addSourcePage == nullptr) {
        return nullptr;
    }
    // The name lookup can also match a window of another kind or id that has the same name. Such a
    // match is rejected, so only a source box is returned.
    auto* box = dynamic_cast<wxCheckBox*>(wxWindow::FindWindowByName(url, addSourcePage));
    return box != nullptr && box->GetId() == ID_SOURCE_CHECK ? box : nullptr;
}

void MainFrame::InitSourceChecks() {
    pendingSources = 0;
    const ChannelList& list = Channels();
    // Only offered boxes are set here: each one is ticked exactly when its URL is already
    // followed. pendingSources is zeroed because these ticks add no new channel.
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
    // The pending ticks count against the limit. For example, with 7 channels, 2 pending ticks and
    // a limit of 9, the test 9 < 9 fails, so no more boxes can be ticked.
    const bool room = Channels().Count() + pendingSources < MAX_CHANNELS;
    if (room) {
        EnableSourceChecks();
    } else {
        // Ticked boxes stay enabled while there is no room, so the user can still untick them.
        DisableUncheckedSources();
    }
    if (addSourceButton != nullptr) {
        EnableLinkButton(addSourceButton, room);
    }
}

void MainFrame::TickOfferedBox(const wxString& url) {
    wxCheckBox* box = FindSourceBox(url);
    // Ticking a box from code sends no checkbox event, so the limit is applied again here instead
    // of in OnSourceChecked.
    if (box != nullptr && !box->GetValue()) {
        box->SetValue(true);
        ApplySourceLimit();
    }
}

void MainFrame::OnSourceChecked(wxCommandEvent& event) {
    // Each tick adds one pending source and each untick removes one, for any box with
    // ID_SOURCE_CHECK.
    pendingSources += event.IsChecked() ? 1 : -1;
    ApplySourceLimit();
}

bool MainFrame::TestCandidateSource(const wxString& url) {
    return ::TestCandidateSource(Channels(), url.utf8_string());
}

void MainFrame::OnAddSource(wxCommandEvent&) {
    SetCursor(LoadDataCursor("hourglas.ani", wxCURSOR_WAIT));
    const std::string typed = sourceUrlText->GetValue().utf8_string();
    // The typed text is trimmed before it is tested. If the text is accepted, the channels are
    // saved and the view is rebuilt to show the new source.
    if (TestCandidateSource(wxString::FromUTF8(TrimmedAddress(typed)))) {
        Channels().SaveChannels();
        // The rebuild destroys this button: it waits until the click has been handled.
        CallAfter([] { TheApp().ShowMainFrameSettings()->Show(); });
    } else {
        wxLogError("%s", Text(kRejected));
    }
    // The standard cursor is restored whether or not the source was accepted.
    SetCursor(*wxSTANDARD_CURSOR);
}

void MainFrame::PromptForSource() {
    wxTextEntryDialog prompt(this, wxString(), Text("Dodawanie wiadomości do Brolavka"), wxString(),
                             wxOK | wxCANCEL | wxCENTRE);
    prompt.SetForegroundColour(wxColour(9, 9, 9));
    prompt.SetValue(Text(kUrlHint));
    FitPromptToItsText(prompt);
    // A cancelled prompt returns before the wait cursor is set.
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
    // The channel list is reloaded and saved whether the address was accepted or not.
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
    // Page 1 draws the channel list into sourcesPane each time it is selected.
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
    // The first pass tests each ticked offered URL that is not followed yet, and only while the
    // list is below MAX_CHANNELS. An unticked URL that is followed is removed if it is an own
    // source; index 0 is never removed here.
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

    // The second pass removes own channels whose box is unticked. i advances only when nothing was
    // removed: a removal at index 3 with 6 channels leaves 5, and index 3 is checked again.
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
    // The list is saved once, after both passes.
    list.SaveChannels();
}
