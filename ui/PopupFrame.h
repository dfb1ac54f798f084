#pragma once

#include <memory>
#include <string>

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include "ui/BrowserPane.h"

class PopupTitleBar;
class ScreenWatch;
class wxPanel;

constexpr int POPUP_ANIMATION_MS = 500;
constexpr int POPUP_ANIMATION_STEPS = 10;

// Plays the notice's sound; the sound system by default. Tests put a recorder here.
extern bool (*PlayNoticeSound)(const std::string& path);

// The pop-up notice for breaking news: a small frame without caption, on top of other
// windows and without a task-bar button, that grows in near the lower right corner of the
// screen and shows the alert channel's first new item. Its own title bar hides it and
// drags it; a link in its page opens the item in the browser or hides the notice.
class PopupFrame : public wxFrame, public BrowserPaneOwner {
  public:
    // `slot` is the application's pointer to this window, cleared when it closes.
    PopupFrame(const wxString& title, const wxPoint& position, const wxSize& size, long style,
               const wxString& name, PopupFrame** slot, wxWindowID id);
    ~PopupFrame() override;

    // Builds the title bar, the pane with its border strips, and the first page.
    void CreateControls();
    // Writes "powiadom_plik.htm" for the alert channel's first new item and loads it.
    void BuildPage();
    // Where every showing starts to grow: near the lower right corner of the part of the
    // screen that panels (docked bars, task bars) leave free, so that the grown notice
    // covers none of them.
    wxPoint StartPoint();

    // Starts the growth from the fixed start point, rebuilds the page and plays the sound.
    // It does not show the window.
    void ShowAnimated();

    BrowserPane* pane = nullptr;
    // Exists only while the notice grows.
    std::unique_ptr<wxTimer> growTimer;
    // The size the notice grows to, and how much it grows at each step.
    int fullHeight = 0;
    int fullWidth = 0;
    int animationMs = POPUP_ANIMATION_MS;
    int animationSteps = POPUP_ANIMATION_STEPS;
    int heightStep = 0;
    int widthStep = 0;
    PopupTitleBar* titleBar = nullptr;
    // White strips laid over the pane's edges.
    wxPanel* leftBorder = nullptr;
    wxPanel* rightBorder = nullptr;
    wxPanel* topBorder = nullptr;
    wxPanel* bottomBorder = nullptr;
    PopupFrame** appSlot;
    bool fullyShown = false;
    wxBitmap footerBitmap;
    // Where the growth has brought the notice. The window itself is no measure: the
    // toolkit cannot show it at 0 x 0, and puts a hidden window back where it last stood
    // when it is shown again.
    wxRect growRect;
    // The start point of the last showing's growth.
    wxPoint growStart;

  private:
    void OnEraseBackground(wxEraseEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnBeforeNavigate(BrowserPane& from, const wxString& url, bool& cancel) override;
    void OnNavigateComplete(BrowserPane& from, const wxString& url) override;

    void StopGrowing();
    // After the screen changed its size or its work area, a shown notice moves with the
    // corner it grew from and stays within what panels leave free.
    void FollowScreen();

    std::unique_ptr<ScreenWatch> screenWatch;
};
