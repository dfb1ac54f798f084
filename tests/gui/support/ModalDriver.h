#pragma once

#include <functional>

#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "tests/gui/support/GuiTest.h"

// Runs `script` on the next modal dialog, inside its modal loop, once it is on the screen
// where the toolkit has it (PlacedOnScreen).
class ModalDriver {
  public:
    explicit ModalDriver(std::function<void(wxDialog*)> steps) : script(std::move(steps)) {
        timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            for (wxWindow* window : wxTopLevelWindows) {
                auto* dialog = dynamic_cast<wxDialog*>(window);
                if (dialog != nullptr && dialog->IsModal() && PlacedOnScreen(dialog)) {
                    timer.Stop();
                    ran = true;
                    this->script(dialog);
                    return;
                }
            }
        });
        timer.Start(20);
    }
    bool ran = false;

  private:
    std::function<void(wxDialog*)> script;
    wxTimer timer;
};

// RunEventsUntil for a wait inside which a modal loop runs: its check may come while the
// modal loop runs, and it ends its own loop only once that loop is the running one again.
inline bool WaitAroundModal(const std::function<bool()>& done, int timeoutMs = 20000) {
    wxGUIEventLoop loop;
    wxStopWatch watch;
    wxTimer check;
    check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if ((done() || watch.Time() >= timeoutMs) && wxEventLoopBase::GetActive() == &loop) {
            check.Stop();
            loop.Exit();
        }
    });
    check.Start(10);
    loop.Run();
    return done();
}
