#pragma once

#include <string>

#include <wx/event.h>
#include <wx/panel.h>

#include "pages/PagePane.h"

class BrowserPane;
class wxNativeWindow;
typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitPolicyDecision WebKitPolicyDecision;

// Sent to the pane's windows (it travels up from the pane) when a page has finished
// loading; the event's string is the page's URL.
wxDECLARE_EVENT(EVT_PANE_LOADED, wxCommandEvent);
// Sent the same way when the pane has refused a navigation and stays on its page (a
// command link, or one its owner cancelled); the event's string is the refused URL.
wxDECLARE_EVENT(EVT_PANE_REFUSED, wxCommandEvent);

// Run once before the toolkit starts. The panes show static pages without script: the
// browser's compositing, which costs each web process tens of megabytes of buffers where
// no graphics processor serves it, is switched off unless the user chose otherwise, and
// with it the browser's graphics-buffer renderer.
void PrepareBrowserPanes();

// Run by the first pane, before its browser starts. Without compositing, on an unscaled
// desktop (`scale` device pixels to a logical one), the browser is told there is no
// graphics device to look for; on a scaled one it looks for its own, since only then does
// it draw every pane at the desktop's scale. A device the user named stays.
void ChooseBrowserGraphicsDevice(int scale);

// What the window that owns browser panes hears from them. One owner may serve several
// panes; the pane is passed along.
class BrowserPaneOwner {
  public:
    virtual ~BrowserPaneOwner() = default;
    // Comes before every navigation of the pane, the program's own loads included, and for
    // every link that asks for a new window. Setting `cancel` keeps the pane on its page.
    // Closing a window from here must be deferred (CallAfter): the browser is still inside
    // its own callback.
    virtual void OnBeforeNavigate(BrowserPane& pane, const wxString& url, bool& cancel) = 0;
    // Comes when a navigation has been committed and the new page begins to show.
    virtual void OnNavigateComplete(BrowserPane& /*pane*/, const wxString& /*url*/) {}
};

// An embedded browser showing the program's pages: JavaScript is off, nothing is kept in a
// cache that could show an old copy of a page, and the program's command links ("wcmd://",
// "wcnl://", "nagl://") never navigate, whatever the owner answers. A link that asks for a
// new window opens in the pane itself unless the owner cancels it. All panes of the
// program share one web process.
class BrowserPane : public wxPanel, public PagePane {
  public:
    BrowserPane(wxWindow* parent, BrowserPaneOwner* paneOwner, const wxPoint& position,
                const wxSize& size, long style = 0);
    ~BrowserPane() override;

    // Navigates to the URL without using the cache.
    void LoadUrl(const std::string& url) override;
    bool ShowsPage() const override { return showsPage; }

    wxString CurrentUrl() const;
    wxString CurrentTitle() const;
    // True from a load's request until its page has loaded (or the load was refused).
    bool IsLoading() const;

    // An owner that goes away before its panes clears itself here.
    void SetOwner(BrowserPaneOwner* newOwner) { owner = newOwner; }

    // True for the program's command links, which must never be navigated to.
    static bool IsCommandUrl(const wxString& url);

  private:
    // Asks the owner; true when the navigation may go on.
    bool Approve(const wxString& url);
    // The browser's questions and reports come through here.
    friend struct BrowserPaneSignals;
    void DecideNavigation(WebKitPolicyDecision* decision);
    void DecideNewWindow(WebKitPolicyDecision* decision);
    // Tells the pane's windows of a page loaded or a navigation refused.
    void Report(const wxEventType& type, const wxString& url);
    // The browser's process ended under the page (a crash, or ended for its memory) and left
    // the pane blank: the page is loaded again, in a new process.
    void ShowAgainAfterProcessEnded();
    // Has the browser draw the page it has just loaded.
    void DrawLoadedPage();
    void OnSize(wxSizeEvent& event);

    BrowserPaneOwner* owner;
    WebKitWebView* web = nullptr;
    wxNativeWindow* host = nullptr;
    // A new-window link the owner let through: its navigation in this pane is not asked
    // about a second time.
    wxString approvedUrl;
    // A load the program asked for that the browser has not yet started or refused, and a
    // load the browser has started and not yet finished.
    bool loadRequested = false;
    bool loadStarted = false;
    // A reload after the browser's process ended, not yet finished.
    bool reloadingAfterProcessEnded = false;
    // The last page asked for is one of the program's, not the blank one it starts with.
    bool showsPage = false;
    // The browser has shown a page of the program's (not only been asked to).
    bool drewPage = false;
};
