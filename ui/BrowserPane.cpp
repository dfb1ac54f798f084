#include "ui/BrowserPane.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <wx/nativewin.h>

#include <webkit2/webkit2.h>

#include "pages/PageTemplate.h"
#include "platform/Folders.h"
#include "platform/gui/DevicePixels.h"
#include "ui/Ids.h"

wxDEFINE_EVENT(EVT_PANE_LOADED, wxCommandEvent);
wxDEFINE_EVENT(EVT_PANE_REFUSED, wxCommandEvent);

namespace {

// Every pane's browser while it lives. A new pane's browser is made related to one of them,
// which puts it into the same web process: one process serves all the panes.
std::vector<WebKitWebView*>& LiveViews() {
    static std::vector<WebKitWebView*> views;
    return views;
}

GtkWidget* NewWebView() {
    const std::vector<WebKitWebView*>& live = LiveViews();
    return live.empty() ? webkit_web_view_new()
                        : webkit_web_view_new_with_related_view(live.front());
}

// No script runs in any page, and nothing is kept in a cache that could show an old copy
// of a page the program has just rewritten.
void ApplyBrowserSettings(WebKitWebView* web) {
    WebKitSettings* settings = webkit_web_view_get_settings(web);
    webkit_settings_set_enable_javascript(settings, FALSE);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_web_context_set_cache_model(webkit_web_view_get_context(web),
                                       WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
}

wxString ToWx(const gchar* text) {
    return text != nullptr ? wxString::FromUTF8(text) : wxString();
}

wxString NavigationUrl(WebKitPolicyDecision* decision) {
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    return ToWx(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
}

bool CompositingOff() {
    const char* compositing = std::getenv("WEBKIT_DISABLE_COMPOSITING_MODE");
    return compositing != nullptr && std::strcmp(compositing, "0") != 0;
}

}  // namespace

void PrepareBrowserPanes() {
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
    // Without compositing the browser never hands its frames over as graphics buffers.
    if (CompositingOff()) {
        setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 0);
    }
}

void ChooseBrowserGraphicsDevice(int scale) {
    // Without compositing the web process needs no graphics device. Naming none keeps the
    // program's own process from starting the display's graphics driver just to look for
    // one: in software that driver loads a shader compiler worth about 10 MiB of private
    // memory. But with none named this browser draws every page after the first of its
    // web process unscaled, in a part of its pane: on a scaled desktop the browser finds
    // its device itself.
    if (scale == 1 && CompositingOff()) {
        setenv("WEBKIT_WEB_RENDER_DEVICE_FILE", "none", 0);
    }
}

// The browser's signals, passed on to the pane they were connected for.
struct BrowserPaneSignals {
    static gboolean DecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, BrowserPane* pane) {
        switch (type) {
            case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
                pane->DecideNavigation(decision);
                return TRUE;
            case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
                pane->DecideNewWindow(decision);
                return TRUE;
            default:
                return FALSE;  // the browser's own answer
        }
    }
    static void LoadChanged(WebKitWebView*, WebKitLoadEvent event, BrowserPane* pane) {
        if (event == WEBKIT_LOAD_STARTED) {
            pane->loadRequested = false;
            pane->loadStarted = true;
        } else if (event == WEBKIT_LOAD_COMMITTED) {
            pane->drewPage = pane->CurrentUrl() != "about:blank";
            if (pane->owner != nullptr) {
                pane->owner->OnNavigateComplete(*pane, pane->CurrentUrl());
            }
        } else if (event == WEBKIT_LOAD_FINISHED) {
            pane->loadStarted = false;
            pane->reloadingAfterProcessEnded = false;
            pane->DrawLoadedPage();
            pane->Report(EVT_PANE_LOADED, pane->CurrentUrl());
        }
    }
    // A page file that is gone when the browser reads it (its folder taken away in between)
    // would bring the browser's own error page, in English. The pane keeps the page it
    // shows instead, or, blank until then, shows a notice made in memory.
    static gboolean LoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error,
                               BrowserPane* pane) {
        if (!g_str_has_prefix(uri, "file://") ||
            g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
            g_error_matches(error, WEBKIT_POLICY_ERROR,
                            WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)) {
            return FALSE;  // no error page comes for these
        }
        if (!pane->drewPage) {
            gchar* path = g_filename_from_uri(uri, nullptr, nullptr);
            const std::string folder = path != nullptr ? FolderOf(path) : std::string();
            g_free(path);
            pane->LoadUrl(UnwrittenPageUrl(folder));
        }
        return TRUE;
    }
    // The page is gone with its process; the next load starts a new one.
    static void ProcessEnded(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                             BrowserPane* pane) {
        pane->loadRequested = false;
        pane->loadStarted = false;
        if (reason != WEBKIT_WEB_PROCESS_TERMINATED_BY_API) {
            pane->ShowAgainAfterProcessEnded();
        }
    }
};

BrowserPane::BrowserPane(wxWindow* parent, BrowserPaneOwner* paneOwner, const wxPoint& position,
                         const wxSize& size, long style)
    : wxPanel(parent, ID_BROWSER_PANE, position, size, style, "panel"), owner(paneOwner) {
    // Settled once, before the first pane's browser starts its process.
    static bool deviceChosen = false;
    if (!deviceChosen) {
        ChooseBrowserGraphicsDevice(ScaleOf(parent));
        deviceChosen = true;
    }
    GtkWidget* widget = NewWebView();
    web = WEBKIT_WEB_VIEW(widget);
    LiveViews().push_back(web);
    ApplyBrowserSettings(web);
    // Connected before the first load, so that not even the first page escapes.
    g_signal_connect(web, "decide-policy", G_CALLBACK(BrowserPaneSignals::DecidePolicy), this);
    g_signal_connect(web, "load-changed", G_CALLBACK(BrowserPaneSignals::LoadChanged), this);
    g_signal_connect(web, "load-failed", G_CALLBACK(BrowserPaneSignals::LoadFailed), this);
    g_signal_connect(web, "web-process-terminated", G_CALLBACK(BrowserPaneSignals::ProcessEnded),
                     this);
    // The toolkit destroys the browser with the pane: the host holds the one reference
    // that its destruction drops, beside the container's. (Disowning it as well would drop
    // a reference that is not there.)
    host = new wxNativeWindow(this, wxID_ANY, widget);
    host->SetSize(GetClientSize());
    Bind(wxEVT_SIZE, &BrowserPane::OnSize, this);
    LoadUrl("about:blank");
}

BrowserPane::~BrowserPane() {
    // The browser goes with the pane's children, after this: it must not call back.
    g_signal_handlers_disconnect_by_data(web, this);
    std::vector<WebKitWebView*>& live = LiveViews();
    live.erase(std::remove(live.begin(), live.end(), web), live.end());
}

void BrowserPane::LoadUrl(const std::string& url) {
    showsPage = url != "about:blank";
    loadRequested = true;
    reloadingAfterProcessEnded = false;
    webkit_web_view_load_uri(web, url.c_str());
}

wxString BrowserPane::CurrentUrl() const {
    return ToWx(webkit_web_view_get_uri(web));
}

wxString BrowserPane::CurrentTitle() const {
    return ToWx(webkit_web_view_get_title(web));
}

bool BrowserPane::IsLoading() const {
    return loadRequested || loadStarted;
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

void BrowserPane::DecideNavigation(WebKitPolicyDecision* decision) {
    const wxString url = NavigationUrl(decision);
    if (!approvedUrl.empty() && url == approvedUrl) {
        approvedUrl.clear();
        webkit_policy_decision_use(decision);
    } else if (Approve(url)) {
        webkit_policy_decision_use(decision);
    } else {
        loadRequested = false;
        webkit_policy_decision_ignore(decision);
        Report(EVT_PANE_REFUSED, url);
    }
}

void BrowserPane::DecideNewWindow(WebKitPolicyDecision* decision) {
    // The browser opens no window of its own; what the owner lets through opens here.
    const wxString url = NavigationUrl(decision);
    webkit_policy_decision_ignore(decision);
    if (Approve(url)) {
        approvedUrl = url;
        LoadUrl(url.utf8_string());
    } else {
        Report(EVT_PANE_REFUSED, url);
    }
}

void BrowserPane::Report(const wxEventType& type, const wxString& url) {
    wxCommandEvent report(type, GetId());
    report.SetEventObject(this);
    report.SetString(url);
    ProcessWindowEvent(report);
}

void BrowserPane::ShowAgainAfterProcessEnded() {
    // A page whose new process ends before it has loaded is left: no reload loop. Only the
    // program's own pages come back: anything else would ask the owner as a new navigation.
    if (reloadingAfterProcessEnded || !CurrentUrl().StartsWith("file:")) {
        return;
    }
    reloadingAfterProcessEnded = true;
    // Not from inside the browser's own report; a pane destroyed meanwhile drops the call.
    CallAfter([this] {
        loadRequested = true;
        webkit_web_view_reload_bypass_cache(web);
    });
}

void BrowserPane::DrawLoadedPage() {
    // The browser answers a window that is shown, hidden or scaled with a new picture of
    // the page, and a draw asked for before that picture comes waits for it only a
    // moment. A page loading meanwhile keeps the browser's process busy past that moment,
    // and the picture then comes without the browser asking for a draw: the pane stays
    // blank until something else repaints it. A draw asked for now fetches the picture
    // of the loaded page.
    host->Refresh();
}

void BrowserPane::OnSize(wxSizeEvent& event) {
    host->SetSize(GetClientSize());
    event.Skip();
}
