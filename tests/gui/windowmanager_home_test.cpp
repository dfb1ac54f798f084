// The window managers that the tests start keep to a home of their own: a test run leaves
// the user's home as it was, whatever the desktop it runs on.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/Pager.h"
#include "tests/gui/support/WindowManager.h"
#include "tests/support/TestHome.h"

namespace {

// Every file and folder under the folder, by path inside it.
std::vector<std::string> Contents(const std::string& folder) {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        paths.push_back(std::filesystem::relative(entry.path(), folder).string());
    }
    return paths;
}

// Each manager is started, given more workspaces and a switch between them as a pager
// asks (which KDE's and Xfce's save among their settings), and ended, while the test's home
// stands for the user's.
TEST(WindowManagerHome, AWindowManagerLeavesTheUsersHomeAsItWas) {
    for (const char* managerName : {"openbox", "mutter", "xfwm4", "xfce", "kwin_x11"}) {
        SCOPED_TRACE(managerName);
        TestHome usersHome;
        {
            WindowManager manager(managerName);
            ASSERT_TRUE(manager.Started());
            ASSERT_TRUE(UseWorkspaces(3));
            ASSERT_TRUE(SwitchToWorkspace(2));
            ASSERT_TRUE(SwitchToWorkspace(0));
            ASSERT_TRUE(WindowManagerCaughtUp());
        }
        EXPECT_EQ(Contents(usersHome.Path()), std::vector<std::string>{});
    }
}

}  // namespace
