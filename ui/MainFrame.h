#pragma once

#include <memory>

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include "app/MainView.h"
#include "ui/BrowserPane.h"
#include "ui/DelayedCommit.h"

class LinkLabel;
class MainTitleBar;
class ResizeGrip;
class ScreenWatch;
class wxBitmapButton;
class wxBookCtrlEvent;
class wxButton;
class wxCheckBox;
class wxNotebook;
class wxPanel;
class wxRadioBox;
class wxStaticText;
class wxTextCtrl;
struct LinkCommand;
struct OfferedGroup;

constexpr int ID_MAIN_FRAME = 5005;

// Where the separator image runs across the first page of the settings view.
extern int SourcesSeparatorY;

// The program's large window: no system frame, its own title bar, one-pixel resize grips on
// its edges and a corner grip, and two views. The news view shows the selected channel's
// headlines in the upper pane and the channel tabs with the banner in the lower one; the
// settings view shows the settings notebook. Closing it ends the program.
class MainFrame : public wxFrame, public MainView, public BrowserPaneOwner {
  public:
    // `slot` is the application's pointer to this window, cleared when it closes. The
    // frame shows itself; its creator sets the icon and lays it out.
    MainFrame(const wxString& title, const wxPoint& position, const wxSize& size, long style,
              const wxString& name, MainFrame** slot, wxWindowID id);
    ~MainFrame() override;

    // What the core asks of the window.
    PagePane* TopPane() override;
    PagePane* BottomPane() override;
    bool IsShownOnScreen() const override;
    void ShowWindow() override;
    // Hides the window into the tray; without a tray to come back from it is minimised.
    void HideToTray();

    // The two views. Entering the settings view rebuilds it every time.
    void EnterNewsView();
    void EnterSettingsView();
    int ViewMode() const { return viewMode; }

    // Keeps the minimum size, stores the size and places every child for the current view.
    void LayoutChildren();
    // The same after a change of size made by the program itself: this toolkit reports the
    // new size of a shown window only later, so the layout is not left waiting for it.
    void ResizeAndLayout(const wxSize& size);

    // The links of the pages: command links run their command once the browser's callback
    // has returned; web and mail links open in the user's programs; the rest navigates.
    void OnBeforeNavigate(BrowserPane& pane, const wxString& url, bool& cancel) override;

    // The settings notebook with its pages and the Save button, built anew from the stored
    // settings.
    void BuildSettingsView();
    // The prompt of the "add a source" link.
    void PromptForSource();

    // The source boxes of the settings view: the offered ones ticked when their feed is
    // followed, and the limit of MAX_CHANNELS channels.
    void InitSourceChecks();
    void EnableSourceChecks();
    void DisableUncheckedSources();
    void ApplySourceLimit();
    // A feed followed now: its offered box, when there is one, shows it ticked, so that
    // Save keeps it.
    void TickOfferedBox(const wxString& url);
    // The candidate-source test on the feed at the URL, taken as given: true when the feed
    // was accepted (and added when new).
    bool TestCandidateSource(const wxString& url);
    // Adds the ticked offered sources, removes the unticked ones and saves the list.
    void SaveSources();

    ResizeGrip* leftGrip = nullptr;
    ResizeGrip* rightGrip = nullptr;
    ResizeGrip* topGrip = nullptr;
    ResizeGrip* bottomGrip = nullptr;
    // The suggested sources' addresses offered in the settings view.
    wxArrayString offeredUrls;
    BrowserPane* topPane = nullptr;
    BrowserPane* bottomPane = nullptr;
    BrowserPane* sourcesPane = nullptr;
    wxPanel* topPanel = nullptr;
    wxPanel* bottomPanel = nullptr;
    MainTitleBar* titleBar = nullptr;
    ResizeGrip* cornerGrip = nullptr;
    wxPanel* optionsPage = nullptr;
    wxPanel* addSourcePage = nullptr;
    wxPanel* sourcesSettingsPage = nullptr;
    wxPanel* sourcesPanePanel = nullptr;
    wxNotebook* notebook = nullptr;
    int viewMode = VIEW_NEWS;
    int pendingSources = 0;
    wxBitmapButton* saveButton = nullptr;
    int minHeight = 0;
    int minWidth = 0;
    bool saveSize = false;
    wxBitmap footerLeftBitmap;
    wxBitmap separatorBitmap;
    wxBitmap saveBitmap;
    wxBitmap footerFillBitmap;
    MainFrame** appSlot = nullptr;
    // Made for the settings, the window has a task-bar entry of its own, tray or not; made
    // for the news, only while no tray stands for it.
    bool ownTaskBarEntry = false;

    // The settings view's controls; the notebook owns them.
    wxRadioBox* barEdgeRadio = nullptr;
    wxCheckBox* onceCheck = nullptr;
    wxCheckBox* notifyCheck = nullptr;
    wxCheckBox* soundCheck = nullptr;
    wxCheckBox* onTopCheck = nullptr;
    wxCheckBox* autostartCheck = nullptr;
    wxStaticText* feedbackText = nullptr;
    LinkLabel* feedbackLink = nullptr;
    wxRadioBox* startChannelRadio = nullptr;
    wxTextCtrl* sourceUrlText = nullptr;
    wxButton* addSourceButton = nullptr;

  protected:
    // A move made by the program is reported like one made by the user.
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

  private:
    void CreateGrips();
    void UpdateMinimumSize();
    void PlaceGrips(const wxSize& frame);
    void FillSourcesPage();

    void OnClose(wxCloseEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void PaintSettingsFooter();

    // Geometry is written to the configuration at once and put on disk shortly after the
    // last change, so a drag does not rewrite the file at every step.
    void StoreGeometry(const char* xKey, const char* yKey, const wxPoint& value);
    // After the screen changed its size, the window is kept on it, as it is placed at its
    // start.
    void FollowScreen();

    // The link commands of the three schemes.
    void RunLinkCommand(const LinkCommand& link);
    void RunCommand(unsigned long number, unsigned long argument);
    void RunChannelLink(unsigned long number);
    void RunHeadlineLink(unsigned long number);
    void MoveChannel(int from, int to);
    void ReloadChannelList();
    void RefreshPages(MainView& main);
    void StepTabs(bool forward);

    // The settings view (files of their own).
    void ForgetSettingsControls();
    // Where the content of a settings page ends on the right, left of the scroll bar on a
    // page that scrolls.
    int SettingsContentRight(bool scrolls) const;
    void BuildOptionsPage(int band);
    void BuildSaveButton();
    int BuildAddSourcePage();
    int BuildSourcesGroup(const OfferedGroup& group, int y, int gap);
    int BuildAddUrlBlock(int y);
    int BuildOwnSourcesBlock(int y);
    void BuildSourcesSettingsPage();
    void BindSettingsEvents();
    // A static text of the page at `at`, broken into lines that end left of `right`.
    wxStaticText* AddPageText(wxWindow* page, const wxString& text, const wxPoint& at, int right,
                              bool bold = false);
    wxCheckBox* FindSourceBox(const wxString& url) const;
    void SaveBarEdge(int choice);
    void OnProxySettings(wxCommandEvent& event);
    void OnSaveSettings(wxCommandEvent& event);
    void OnSourceChecked(wxCommandEvent& event);
    void OnAddSource(wxCommandEvent& event);
    void OnNotebookPageChanged(wxBookCtrlEvent& event);
    void OnPaintAddSourcePage(wxPaintEvent& event);

    DelayedCommit geometryCommit;
    std::unique_ptr<ScreenWatch> screenWatch;
    // The fill bitmap as loaded, and its last stretched copy.
    wxBitmap footerFillSource;
};
