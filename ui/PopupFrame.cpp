#include "ui/PopupFrame.h"

#include <exception>

#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "app/ConfigKeys.h"
#include "app/TickerApp.h"
#include "pages/AlertNoticePage.h"
#include "pages/HtmlSafety.h"
#include "pages/LinkCommands.h"
#include "platform/gui/Docking.h"
#include "platform/gui/NoticeWindow.h"
#include "platform/gui/ScreenChanges.h"
#include "platform/gui/Sound.h"
#include "platform/gui/WindowFrame.h"
#include "platform/gui/WindowMapping.h"
#include "platform/gui/WindowPlacement.h"
#include "ui/DataFiles.h"
#include "ui/PopupTitleBar.h"

bool (*PlayNoticeSound)(const std::string& path) = PlaySoundFile;

namespace {

constexpr int TITLE_HEIGHT = 21;
constexpr int FOOTER_HEIGHT = 15;
// The growth starts here, measured from the screen's lower right corner.
constexpr int START_FROM_RIGHT = 200;
constexpr int START_FROM_BOTTOM = 98;

constexpr long STYLE_NOT_ON_TOP = wxSIMPLE_BORDER | wxFRAME_NO_TASKBAR;

wxPanel* BorderStrip(wxWindow* pane, const wxPoint& position, const wxSize& size) {
    auto* strip = new wxPanel(pane, wxID_ANY, position, size, wxNO_BORDER | wxTAB_TRAVERSAL);
    strip->SetBackgroundColour(*wxWHITE);
    return strip;
}

// One step along one axis: the length grows by `step` around the start point, and the
// last step takes the whole remainder, moving the near edge by all of it.
void GrowAlong(int& length, int& start, int step, int full) {
    if (length >= full) {
        return;
    }
    length += step;
    start -= step / 2;
    if (length + step > full) {
        start -= full - length;
        length = full;
    }
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

PopupFrame::PopupFrame(const wxString& title, const wxPoint& position, const wxSize& size,
                       long style, const wxString& name, PopupFrame** slot, wxWindowID id)
    : wxFrame(nullptr, id, title, position, size, style, name), appSlot(slot) {
    Bind(wxEVT_ERASE_BACKGROUND, &PopupFrame::OnEraseBackground, this);
    Bind(wxEVT_CLOSE_WINDOW, &PopupFrame::OnClose, this);
    Bind(wxEVT_TIMER, &PopupFrame::OnTimer, this);
    Bind(wxEVT_PAINT, &PopupFrame::OnPaint, this);
    // Its title bar's drags start from its place: the toolkit must know it.
    KeepPositionTrue(this);
    SizeWithoutFrame(this);
    CreateControls();
    screenWatch = std::make_unique<ScreenWatch>([this] { FollowScreen(); });
}

PopupFrame::~PopupFrame() {
    screenWatch.reset();
    StopGrowing();
    if (pane != nullptr) {
        pane->SetOwner(nullptr);
    }
}

void PopupFrame::CreateControls() {
    try {
        fullyShown = false;
        footerBitmap = LoadDataBitmap("zostchw.gif");
        const wxSize client = GetClientSize();
        titleBar = new PopupTitleBar(this, wxID_ANY, wxPoint(0, 0), wxSize(client.x, TITLE_HEIGHT),
                                     wxTAB_TRAVERSAL, "belka");
        pane =
            new BrowserPane(this, this, wxPoint(0, TITLE_HEIGHT),
                            wxSize(client.x, client.y - TITLE_HEIGHT - FOOTER_HEIGHT), wxNO_BORDER);
        const wxSize inner = pane->GetSize();
        leftBorder = BorderStrip(pane, wxPoint(0, 0), wxSize(2, inner.y));
        rightBorder = BorderStrip(pane, wxPoint(inner.x - 2, 0), wxSize(1, inner.y));
        topBorder = BorderStrip(pane, wxPoint(0, 0), wxSize(inner.x, 2));
        bottomBorder = BorderStrip(pane, wxPoint(0, inner.y - 2), wxSize(inner.x, 1));
        BuildPage();
    } catch (const std::exception&) {
        // What was not built is left out; every later step checks for it.
    }
}

void PopupFrame::BuildPage() {
    BuildAlertNoticePage(TickerApp::Get().channelList, pane);
}

wxPoint PopupFrame::StartPoint() {
    // Measured in the logical pixels the window is placed in, which on a scaled desktop
    // are fewer than the device pixels the work area is published in.
    const wxRect free = FreeLogicalArea(this);
    return wxPoint(free.GetRight() + 1 - START_FROM_RIGHT,
                   free.GetBottom() + 1 - START_FROM_BOTTOM);
}

void PopupFrame::ShowAnimated() {
    fullyShown = false;
    // A notice still growing keeps its goal: its size now is only part of the way.
    if (growTimer == nullptr) {
        fullWidth = GetSize().x;
        fullHeight = GetSize().y;
    }
    growStart = StartPoint();
    growRect = wxRect(growStart, wxSize(0, 0));
    SetSize(growRect, wxSIZE_ALLOW_MINUS_ONE);
    heightStep = fullHeight / animationSteps;
    widthStep = fullWidth / animationSteps;
    BuildPage();

    StopGrowing();
    growTimer = std::make_unique<wxTimer>(this);
    growTimer->Start(animationMs / animationSteps, wxTIMER_CONTINUOUS);

    if (AppConfig == nullptr || ReadNumber(Key::Sound, 1) != 0) {
        PlayNoticeSound(DataFilePath("powiadom.wav"));
    }
}

void PopupFrame::StopGrowing() {
    growTimer.reset();
}

void PopupFrame::FollowScreen() {
    if (!IsShown() || IsBeingDeleted()) {
        return;
    }
    const wxPoint start = StartPoint();
    const wxPoint moved = start - growStart;
    growStart = start;
    if (growTimer != nullptr) {
        // The next step of the growth takes it there.
        growRect.Offset(moved);
        return;
    }
    const wxRect now = GetRect();
    const wxRect kept = FittedWithin(FreeLogicalArea(this), now.x + moved.x, now.y + moved.y,
                                     now.width, now.height, now.GetSize());
    if (kept != now) {
        PlaceWindow(this, kept);
    }
}

void PopupFrame::OnTimer(wxTimerEvent&) {
    wxRect& r = growRect;
    if (r.height >= fullHeight && r.width >= fullWidth) {
        StopGrowing();
        fullyShown = true;
        Refresh();
        return;
    }
    GrowAlong(r.height, r.y, heightStep, fullHeight);
    GrowAlong(r.width, r.x, widthStep, fullWidth);
    SetSize(r, wxSIZE_ALLOW_MINUS_ONE);
}

void PopupFrame::OnEraseBackground(wxEraseEvent& event) {
    // While the notice grows, erasing would flash the background over its children.
    if (fullyShown) {
        event.Skip();
    }
}

void PopupFrame::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (footerBitmap.IsOk()) {
        dc.DrawBitmap(footerBitmap, 0, GetClientSize().y - FOOTER_HEIGHT, true);
    }
}

void PopupFrame::OnClose(wxCloseEvent&) {
    if (appSlot != nullptr) {
        *appSlot = nullptr;
    }
    StopGrowing();
    Destroy();
}

void PopupFrame::OnBeforeNavigate(BrowserPane&, const wxString& url, bool& cancel) {
    const std::string link = url.utf8_string();
    if (StartsWith(link, SCHEME_COMMAND)) {
        cancel = true;
        const LinkCommand command = ParseLinkCommand(link);
        if (command.numberRead && command.number == CMD_MARK_SEEN_AND_QUIT) {
            // Not from inside the browser's own callback.
            CallAfter([this] { Hide(); });
        }
    } else if (IsOpenableUrl(link)) {
        cancel = true;
        TickerApp::Get().OpenInBrowser(link);
        // The browser may come over it now.
        TreatAsNotice(this, false);
        SetWindowStyleFlag(STYLE_NOT_ON_TOP);
    }
}

void PopupFrame::OnNavigateComplete(BrowserPane&, const wxString&) {
    for (wxPanel* strip : {rightBorder, leftBorder, topBorder, bottomBorder}) {
        if (strip != nullptr) {
            strip->Refresh(true);
        }
    }
}
