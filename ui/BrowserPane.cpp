#include "ui/BrowserPane.h"

#include <wx/webview.h>

#include <webkit2/webkit2.h>

#include "ui/Ids.h"

namespace {

// The browser's own settings: no script runs in any page, and nothing is kept in a cache
// that could show an old copy of a page the program has just rewritten.
void ApplyBrowserSettings(wxWebView* view) {
    auto* web = static_cast<WebKitWebView*>(view->GetNativeBackend());
    if (web == nullptr) {
        return;
    }
    WebKitSettings* settings = webkit_web_view_get_settings(web);
    webkit_settings_set_enable_javascript(settings, FALSE);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_web_context_set_cache_model(webkit_web_view_get_context(web),
                                       WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
}

}  // namespace

BrowserPane::BrowserPane(wxWindow* parent, BrowserPaneOwner* owner, const wxPoint& position,
                         const wxSize& size, long style)
    : wxPanel(parent, ID_BROWSER_PANE, position, size, style, "panel"),
      owner(owner),
      view(wxWebView::New()) {
    // Bound before the browser exists, so that not even its first page escapes.
    view->Bind(wxEVT_WEBVIEW_NAVIGATING, &BrowserPane::OnNavigating, this);
    view->Bind(wxEVT_WEBVIEW_NEWWINDOW, &BrowserPane::OnNewWindow, this);
    view->Bind(wxEVT_WEBVIEW_NAVIGATED, &BrowserPane::OnNavigated, this);
    view->Create(this, wxID_ANY, "about:blank", wxPoint(0, 0), GetClientSize(), wxBORDER_NONE);
    ApplyBrowserSettings(view);
    Bind(wxEVT_SIZE, &BrowserPane::OnSize, this);
}

void BrowserPane::LoadUrl(const std::string& url) {
    view->LoadURL(wxString::FromUTF8(url));
}

wxString BrowserPane::CurrentUrl() const {
    return view->GetCurrentURL();
}

wxString BrowserPane::CurrentTitle() const {
    return view->GetCurrentTitle();
}

bool BrowserPane::IsLoading() const {
    return view->IsBusy();
}

bool BrowserPane::IsCommandUrl(const wxString& url) {
    // The browser writes schemes in lower case; a page may not.
    wxString lower = url.Lower();
    return lower.StartsWith("wcmd://") || lower.StartsWith("wcnl://") ||
           lower.StartsWith("nagl://");
}

bool BrowserPane::Approve(const wxString& url) {
    bool cancel = false;
    if (owner != nullptr) {
        owner->OnBeforeNavigate(*this, url, cancel);
    }
    // A command link that is let through ends in the browser's error page.
    return !cancel && !IsCommandUrl(url);
}

void BrowserPane::OnNavigating(wxWebViewEvent& event) {
    const wxString url = event.GetURL();
    if (!approvedUrl.empty() && url == approvedUrl) {
        approvedUrl.clear();
        return;
    }
    if (!Approve(url)) {
        event.Veto();
    }
}

void BrowserPane::OnNewWindow(wxWebViewEvent& event) {
    // The browser opens no window of its own; what the owner lets through opens here.
    const wxString url = event.GetURL();
    if (Approve(url)) {
        approvedUrl = url;
        view->LoadURL(url);
    }
}

void BrowserPane::OnNavigated(wxWebViewEvent& event) {
    if (owner != nullptr) {
        owner->OnNavigateComplete(*this, event.GetURL());
    }
}

void BrowserPane::OnSize(wxSizeEvent& event) {
    view->SetSize(GetClientSize());
    event.Skip();
}
