#pragma once

#include <functional>
#include <memory>

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/timer.h>

#include "ui/DelayedCommit.h"
#include "ui/WindowDrag.h"

class LinkLabel;
class ResizeGrip;
class ScreenWatch;
class wxBitmapButton;

// The bar's window and its controls.
constexpr int ID_TICKER_BAR = 5001;
constexpr int ID_BAR_OPTIONS = 8004;
constexpr int ID_BAR_SHOW_MAIN = 8005;
constexpr int ID_NEXT_ITEM = 8009;
constexpr int ID_NEXT_CHANNEL = 8010;
constexpr int ID_PREV_ITEM = 8011;
constexpr int ID_PREV_CHANNEL = 8012;
constexpr int ID_BAR_OPEN_LINK = 8027;
constexpr int ID_BAR_CLOSE = 8033;
constexpr int ID_BAR_LOGO = 8037;

// The slim one-line window that shows one headline at a time and steps to the next every
// six seconds over the channel list's ticker cursor. It floats above other windows or is
// docked to the top or bottom screen edge, as the configuration's "brolavekpasek/krawedz"
// says. Closing it destroys it and clears the application's pointer to it; its close
// button and its main-window buttons only hide it.
class TickerBar : public wxDialog {
  public:
    // A floating bar stays above other windows; a docked one does not. Either asks the
    // window manager for no decorations (a title bar would be taken out of its height) and
    // draws its thin frame itself.
    static constexpr long FLOATING_STYLE =
        wxBORDER_SIMPLE | wxSTAY_ON_TOP | wxSYSTEM_MENU | wxFRAME_NO_TASKBAR;
    static constexpr long DOCKED_STYLE = FLOATING_STYLE & ~wxSTAY_ON_TOP;
    // A floating bar is always this high, and never narrower than this.
    static constexpr int FLOATING_HEIGHT = 20;
    static constexpr int MIN_WIDTH = 330;
    // A docked bar's strip reaches this far past it towards the rest of the screen, so
    // that maximised windows keep that gap from the bar.
    static constexpr int DOCKED_GAP = 2;

    // The bar as the application makes it on first use: at the stored position and width,
    // 18 high, with the application icon and the bar's keys, its ticker running; hidden.
    // `appSlot` is the application's pointer to the bar: it is set here and cleared when the
    // bar closes.
    static TickerBar* CreateHidden(TickerBar** appSlot);

    TickerBar(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
              const wxSize& size, long style, const wxString& name, TickerBar** slot);
    ~TickerBar() override;

    // Construction and layout.
    void CreateControls();
    void LayoutControls();

    // Stepping and display.
    // Shows the item of the channel (by index) in the headline; a new item in red. While
    // the bar is shown, the item shown counts as seen.
    void ShowItem(int channel, int item);
    // Runs the ticker with this period; -1 runs it again with its previous period.
    void StartTicker(int milliseconds);
    // ID_PREV_ITEM, ID_NEXT_ITEM, ID_PREV_CHANNEL or ID_NEXT_CHANNEL: one step of the
    // cursor; every one of them pauses the ticker until the pointer leaves the bar.
    void Navigate(int id);

    // Showing, hiding and docking. Shown, whether the bar could take the place its
    // settings give it (above other windows at its place, or docked): a display that keeps
    // the places of windows to itself (Wayland) shows it wherever it likes.
    bool ShowBar(bool show);
    // The stored background colour and placement, then the layout.
    void ApplySettings();
    // EDGE_TOP or EDGE_BOTTOM docks the bar there; anything else makes it float.
    void Dock(int edge);

    // What runs each time the bar goes out of sight: hidden, or closed.
    void WhenGone(std::function<void()> action) { whenGone = std::move(action); }

    LinkLabel* Headline() const { return title; }
    bool IsTickerRunning() const;
    int TickerPeriod() const;

  private:
    // Handlers.
    void OnNavigate(wxCommandEvent& event);
    void OnOptions(wxCommandEvent& event);
    void OnShowMain(wxCommandEvent& event);
    void OnCloseButton(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnOpenLink(wxCommandEvent& event);
    // Each pointer motion over the bar, before the drag's step: true when the bar may
    // move (it floats).
    bool OnPointerMotion(const wxMouseEvent& motion);
    void OnEnterWindow(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnPaint(wxPaintEvent& event);

    // The tick with "tylkoRaz" set: the next item when it is new, else the channel's line
    // saying there is nothing new.
    void StepToNewItem();
    // Stops the ticker when it runs.
    void PauseTicker();
    // The bar's own configuration keys: "brolavekpasek" followed by the suffix.
    static long ReadSetting(const char* suffix, long fallback);
    static void WriteSetting(const char* suffix, long value);
    // EDGE_TOP, EDGE_BOTTOM or, for any other stored value, EDGE_FLOATING.
    static int StoredPlacement();
    // The headline at x, this wide, as high as its font's line needs and as the bar allows.
    void PlaceHeadline(int x, int width);
    // The strip behind the buttons, scaled to the room from the first arrow to the edge.
    void ScaleStrip();
    // The stored floating position and width, 20 high.
    void PlaceFloating();
    // Once the display shows the bar: a floating bar goes (back) to its stored place, which
    // a window manager may not have given it, and above other windows.
    void OnMapped();
    // After the screen changed its size or its work area: a shown docked bar docks again
    // across the new width, a shown floating one goes back within what is free.
    void FollowScreen();

    std::unique_ptr<wxTimer> tickerTimer;
    std::unique_ptr<ScreenWatch> screenWatch;
    // The width the grip gives a floating bar goes on disk shortly after it is written.
    DelayedCommit widthCommit;
    TickerBar** appSlot;
    std::function<void()> whenGone;
    ResizeGrip* grip = nullptr;
    wxBitmap logoBitmap;
    wxBitmap mainBitmap;
    wxBitmap prevItemBitmap;
    wxBitmap nextItemBitmap;
    wxBitmap prevChannelBitmap;
    wxBitmap nextChannelBitmap;
    wxBitmap closeBitmap;
    wxBitmap optionsBitmap;
    wxBitmap stripBitmap;
    // The strip as loaded: every layout scales this, so narrowing never loses detail.
    wxImage stripImage;
    wxCursor handCursor;
    LinkLabel* title = nullptr;
    // A floating bar moves within the screen.
    WindowDrag drag{this, this, DRAG_WITHIN_SCREEN,
                    [this](const wxMouseEvent& motion) { return OnPointerMotion(motion); }};
    // Whether the floating bar stands where its settings put it, shown: only then is a
    // change of its size the user's, to be stored.
    bool floatingPlaced = false;
    // The size the display showed the bar at when it was last placed floating at another
    // size, until the display shows another: while it shows this one, a report of it comes
    // from before the placing.
    wxSize sizeBeforePlacing = wxDefaultSize;
    wxBitmapButton* prevItemButton = nullptr;
    wxBitmapButton* nextItemButton = nullptr;
    wxBitmapButton* nextChannelButton = nullptr;
    wxBitmapButton* prevChannelButton = nullptr;
    wxBitmapButton* closeButton = nullptr;
    wxBitmapButton* optionsButton = nullptr;
    wxBitmapButton* logoButton = nullptr;
    wxBitmapButton* mainButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
