#include <exception>
#include <memory>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/version.h>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "app/ConfigKeys.h"
#include "app/TickerApp.h"
#include "feeds/ChannelList.h"
#include "platform/HttpDownload.h"

namespace {

// The proxy the user configured, as "host:port": used only when switched on (the
// default) and both a server and a port are stored; "" otherwise.
std::string ConfiguredProxy() {
    if (AppConfig == nullptr || ReadNumber(Key::UseProxy, 1) == 0) {
        return "";
    }
    const std::string server = ReadText(Key::ProxyServer, "");
    if (server.empty() || !HasEntry(Key::ProxyPort)) {
        return "";
    }
    return server + ":" + std::to_string(ReadNumber(Key::ProxyPort, 0));
}

// Lets an event loop handle what is pending (timers, windows, the tray, signals) while a
// download waits: the running one, or before the program's main loop runs (start-up) one
// of its own. A download started from inside that dispatch waits without dispatching.
class EventsWhileWaiting {
  public:
    EventsWhileWaiting() {
        if (wxEventLoopBase::GetActive() == nullptr && wxTheApp != nullptr) {
            ownLoop.reset(wxTheApp->GetTraits()->CreateEventLoop());
            activation = std::make_unique<wxEventLoopActivator>(ownLoop.get());
        }
    }
    ~EventsWhileWaiting() {
        activation.reset();
        ownLoop.reset();
    }
    EventsWhileWaiting(const EventsWhileWaiting&) = delete;
    EventsWhileWaiting& operator=(const EventsWhileWaiting&) = delete;

    void Dispatch() {
        static bool dispatching = false;
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        if (loop == nullptr || dispatching || loop->IsYielding()) {
            return;
        }
        struct Flag {
            Flag() { dispatching = true; }
            ~Flag() { dispatching = false; }
        } flag;
        loop->Yield(true);
        // A console loop fires its timers only from its own wait.
        if (dynamic_cast<wxConsoleEventLoop*>(loop) != nullptr) {
            loop->DispatchTimeout(0);
        }
    }

  private:
    std::unique_ptr<wxEventLoopBase> ownLoop;
    std::unique_ptr<wxEventLoopActivator> activation;
};

// Counts the download as under way for as long as it lives.
class Running {
  public:
    explicit Running(int& counter) : count(counter) { ++count; }
    ~Running() { --count; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

  private:
    int& count;
};

}  // namespace

bool ChannelList::Download(const std::string& localPath, const std::string& url, uint64_t maxBytes,
                           std::string* body) {
    TickerApp& app = TickerApp::Get();
    // Once the program is asked to end, nothing more is fetched.
    if (app.EndRequested()) {
        return false;
    }
    wxCriticalSectionLocker hold(app.networkLock);
    const Running running(app.downloadsRunning);
    try {
        EventsWhileWaiting events;
        HttpRequest request;
        request.url = url;
        request.targetPath = localPath;
        request.userAgent = wxString(wxVERSION_STRING).utf8_string();
        request.timeoutSeconds = DOWNLOAD_TIMEOUT_S;
        request.deadlineSeconds = DOWNLOAD_DEADLINE_S;
        request.maxBytes = maxBytes;
        request.whileWaiting = [&events] { events.Dispatch(); };
        request.cancelled = [&app] { return app.EndRequested(); };
        request.body = body;

        // Read afresh every time, so a changed setting applies to the next download.
        request.proxy = ConfiguredProxy();
        const bool configured = !request.proxy.empty();
        if (configured) {
            request.proxyUser = ReadText(Key::ProxyUser, "");
            // A password that cannot be decrypted sends no login at all.
            if (!request.proxyUser.empty() &&
                !ReadProtectedText(Key::ProxyPass, request.proxyPassword)) {
                request.proxyUser.clear();
            }
        } else {
            request.proxy = StartupHttpProxy;
        }

        HttpOutcome outcome = HttpDownload(request);
        if (outcome == HttpOutcome::ProxyNotResolved && configured && !app.EndRequested()) {
            // A configured proxy whose host is unknown is left out of this download.
            request.proxy = StartupHttpProxy;
            request.proxyUser.clear();
            request.proxyPassword.clear();
            outcome = HttpDownload(request);
        }
        return outcome == HttpOutcome::Stored || outcome == HttpOutcome::NotStored;
    } catch (const std::exception&) {
        return false;
    }
}
