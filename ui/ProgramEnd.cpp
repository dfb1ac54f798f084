// Ending the program: the tray's "Zakończ", the main window closed, the close link and the
// signals of the desktop and the terminal all come here.

#include "ui/ProgramEnd.h"

#include <algorithm>
#include <csignal>
#include <memory>
#include <vector>

#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "platform/gui/Dialogs.h"
#include "ui/BrolavekApp.h"

namespace {

// How often a deferred end looks whether the handlers below it have returned.
constexpr int kEndRetryMs = 100;

// The modal dialogs being shown, innermost last. Once the program is asked to end, no new
// one opens: it is answered with Cancel at once.
class ModalDialogs : public wxModalDialogHook {
  public:
    std::vector<wxDialog*> open;

  protected:
    int Enter(wxDialog* dialog) override {
        if (TheApp().EndRequested()) {
            return wxID_CANCEL;
        }
        open.push_back(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
        open.erase(std::remove(open.begin(), open.end(), dialog), open.end());
    }
};

ModalDialogs& OpenDialogs() {
    static ModalDialogs dialogs;
    static const bool registered = (dialogs.Register(), true);
    (void)registered;
    return dialogs;
}

// Runs from the event loop, not in the signal handler: the toolkit's handler only notes
// the signal and writes to a pipe that wakes the loop.
void EndOnSignal(int) {
    TheApp().EndProgram();
}

}  // namespace

void WatchForEndRequests() {
    OpenDialogs();
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        wxTheApp->SetSignalHandler(signal, EndOnSignal);
    }
}

bool BrolavekApp::CanCloseWindowsNow() const {
    const wxEventLoopBase* active = wxEventLoopBase::GetActive();
    return downloadsRunning == 0 && OpenDialogs().open.empty() &&
           (active == nullptr || !active->IsYielding());
}

void BrolavekApp::EndProgram() {
    RequestEnd();
    for (wxDialog* dialog : std::vector<wxDialog*>(OpenDialogs().open)) {
        CancelModalDialog(dialog);
    }
    if (CanCloseWindowsNow()) {
        FinishEnding();
        return;
    }
    // A download or a dialog still waits in a handler below this one: the windows close
    // once they have returned.
    if (endTimer == nullptr) {
        endTimer = std::make_unique<wxTimer>();
        endTimer->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnEndTimer(); });
    }
    if (!endTimer->IsRunning()) {
        endTimer->Start(kEndRetryMs, wxTIMER_CONTINUOUS);
    }
}

void BrolavekApp::OnEndTimer() {
    if (!EndRequested()) {
        // Started again in the same process (the tests do): nothing is left to end.
        endTimer->Stop();
    } else if (CanCloseWindowsNow()) {
        FinishEnding();
    }
}

void BrolavekApp::FinishEnding() {
    if (endTimer != nullptr) {
        endTimer->Stop();
    }
    // The main window, taken as the tray's "Zakończ" always took it, is closed; its close
    // handler closes the ticker bar and the notice with it.
    if (auto* window = dynamic_cast<wxWindow*>(ShowMain())) {
        window->Close(true);
    }
    ProcessIdle();
    // Ends the loop even when no window was left to close; during start-up, as soon as the
    // loop runs.
    if (IsMainLoopRunning()) {
        ExitMainLoop();
    } else {
        CallAfter([this] { ExitMainLoop(); });
    }
}
