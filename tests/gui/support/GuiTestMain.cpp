// The main of every window test: a real toolkit application on the X display that
// xvfb-run gives, with a log target that writes to standard error so that no error ever
// opens a modal box, and toolkit assertions that fail the test instead of opening one.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <memory>

#include "tests/gui/support/WindowManager.h"
#include "ui/BrowserPane.h"

namespace {

class GuiTestApp : public wxApp {
  public:
    bool OnInit() override { return true; }
};

// A failed assertion of the toolkit would open a modal box and hang the test: it fails the
// running test instead.
void FailOnAssert(const wxString& file, int line, const wxString& function,
                  const wxString& condition, const wxString& message) {
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "toolkit assertion " << condition << " in " << function << ": " << message;
}

}  // namespace

// A test binary that needs an application object of its own (the program's, say) defines
// this; the others get a plain one.
wxApp* CreateGuiTestApp() __attribute__((weak));

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    PrepareBrowserPanes();
    wxApp::SetInstance(CreateGuiTestApp != nullptr ? CreateGuiTestApp() : new GuiTestApp);
    if (!wxEntryStart(argc, argv)) {
        return 2;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxSetAssertHandler(FailOnAssert);
    int result = 2;
    // A test binary that CMake runs under a window manager gets it for all its tests.
    std::unique_ptr<WindowManager> manager;
    if (!WindowManager::Requested().empty()) {
        manager = std::make_unique<WindowManager>(WindowManager::Requested());
        if (!manager->Started()) {
            fprintf(stderr, "window manager %s did not start\n", manager->Name().c_str());
            wxEntryCleanup();
            return 2;
        }
    }
    if (wxTheApp->CallOnInit()) {
        result = RUN_ALL_TESTS();
        wxTheApp->OnExit();
    }
    manager.reset();
    wxEntryCleanup();
    return result;
}
