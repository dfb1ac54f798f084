#pragma once

#include <string>

#include <wx/panel.h>

#include "pages/PagePane.h"

class BrowserPane;
class wxWebView;
class wxWebViewEvent;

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

// An embedded browser showing the program's pages: JavaScript is off, every load bypasses
// the cache, and the program's command links ("wcmd://", "wcnl://", "nagl://") never
// navigate, whatever the owner answers. A link that asks for a new window opens in the
// pane itself unless the owner cancels it.
class BrowserPane : public wxPanel, public PagePane {
  public:
    BrowserPane(wxWindow* parent, BrowserPaneOwner* owner, const wxPoint& position,
                const wxSize& size, long style = 0);

    // Navigates to the URL without using the cache.
    void LoadUrl(const std::string& url) override;

    wxString CurrentUrl() const;
    wxString CurrentTitle() const;
    // True while a page is still loading.
    bool IsLoading() const;

    // An owner that goes away before its panes clears itself here.
    void SetOwner(BrowserPaneOwner* newOwner) { owner = newOwner; }

    // True for the program's command links, which must never be navigated to.
    static bool IsCommandUrl(const wxString& url);

  private:
    // Asks the owner; true when the navigation may go on.
    bool Approve(const wxString& url);
    void OnNavigating(wxWebViewEvent& event);
    void OnNewWindow(wxWebViewEvent& event);
    void OnNavigated(wxWebViewEvent& event);
    void OnSize(wxSizeEvent& event);

    BrowserPaneOwner* owner;
    wxWebView* view;
    // A new-window link the owner let through: its navigation in this pane is not asked
    // about a second time.
    wxString approvedUrl;
};
