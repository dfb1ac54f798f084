// The main of every window test: a real toolkit application on the X display that
// xvfb-run gives, with a log target that writes to standard error so that no error ever
// opens a modal box, and toolkit assertions that fail the test instead of opening one.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <glib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/gui/support/LoopWatchdog.h"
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

// The browser keeps its cache and data in GLib's user folders, which GLib reads once and
// keeps: left to themselves they would lie in the first test's home, be written again
// after that test removed it, and stay in the temporary folder. They lie in a folder of
// this binary's own instead, removed when it ends; each test's home is still its own.
class BrowserFolders {
  public:
    BrowserFolders() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brolavek-browser-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        root = pattern;
        setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
        const char* dataHome = std::getenv("XDG_DATA_HOME");
        const std::string savedDataHome = dataHome != nullptr ? dataHome : "";
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        g_get_user_cache_dir();
        g_get_user_data_dir();
        if (dataHome != nullptr) {
            setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
    }
    ~BrowserFolders() {
        if (!root.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        }
    }

  private:
    std::string root;
};

}  // namespace

// A test binary that needs an application object of its own (the program's, say) defines
// this; the others get a plain one.
wxApp* CreateGuiTestApp() __attribute__((weak));

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Without the toolkit's accessibility bridge, here and in every program the test starts
    // (they inherit the variable): where a session bus runs (every desktop) the bridge talks
    // to the accessibility bus and keeps D-Bus messages it never frees, which the leak check
    // would report as the test's. So a test runs the same with a session bus or without.
    setenv("NO_AT_BRIDGE", "1", 1);
    BrowserFolders browserFolders;
    PrepareBrowserPanes();
    wxApp::SetInstance(CreateGuiTestApp != nullptr ? CreateGuiTestApp() : new GuiTestApp);
    if (!wxEntryStart(argc, argv)) {
        return 2;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxSetAssertHandler(FailOnAssert);
    // A window placed in a loop fails its test, named, instead of hanging the binary.
    StartLoopWatchdog();
    int result = 2;
    // A test binary that CMake runs under a window manager gets it for all its tests.
    std::unique_ptr<WindowManager> manager;
    if (!WindowManager::Requested().empty()) {
        manager = std::make_unique<WindowManager>(WindowManager::Requested());
        if (!manager->Started()) {
            fprintf(stderr, "window manager %s did not start\n", manager->Name().c_str());
            // Ended while the toolkit still runs: ending it waits through the toolkit.
            manager.reset();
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
