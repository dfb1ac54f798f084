#include "tests/gui/support/WindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <wx/process.h>
#include <wx/utils.h>

#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/ProgramWindows.h"

namespace {

// Window managers take a moment to start; mutter with its compositor the longest.
constexpr int kStartTimeoutMs = 20000;

class ManagerProcess : public wxProcess {
  public:
    explicit ManagerProcess(bool& ended) : ended(ended) {}
    void OnTerminate(int, int) override { ended = true; }

  private:
    bool& ended;
};

bool managerEnded = false;

// Run through a shell that hands over to it, its chatter kept out of the test's output.
std::string CommandFor(const std::string& name) {
    // mutter without a session bus: the window manager and compositor of the X display, as
    // in GNOME on Xorg.
    const std::string manager =
        name == "mutter" ? "mutter --x11 --replace --sm-disable" : name + " --sm-disable";
    return "sh -c 'exec " + manager + " >/dev/null 2>&1'";
}

}  // namespace

std::string RunningWindowManager() {
    const std::vector<long> check =
        WindowProperty32(DefaultRootWindow(XDisplay()), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return check.size() == 1 ? WindowText(static_cast<Window>(check[0]), "_NET_WM_NAME") : "";
}

std::string WindowManager::Requested() {
    wxString name;
    return wxGetEnv("BROLAVEK_WINDOW_MANAGER", &name) ? name.utf8_string() : "";
}

WindowManager::WindowManager(const std::string& name) : name(name) {
    managerEnded = false;
    process = new ManagerProcess(managerEnded);
    pid = wxExecute(CommandFor(name), wxEXEC_ASYNC, process);
    // Each names itself on its check window: "Openbox", "GNOME Shell" or "Mutter (...)".
    started =
        pid > 0 && RunEventsUntil([] { return !RunningWindowManager().empty(); }, kStartTimeoutMs);
}

WindowManager::~WindowManager() {
    if (pid > 0 && !managerEnded) {
        wxProcess::Kill(pid, wxSIGTERM);
        RunEventsUntil([] { return managerEnded; }, 5000);
    }
    if (managerEnded) {
        delete process;
    }
}
