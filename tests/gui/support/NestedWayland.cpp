/*
 * Starts a nested weston compositor on the X display in a private runtime directory and reports
 * whether it came up. The constructor makes the directory, writes weston's config into it, starts
 * weston through HelperProgram, and takes the socket file's appearance as the sign it is ready.
 * The destructor stops weston before it removes the directory. Environment hands programs the same
 * directory and socket name.
 */
#include "tests/gui/support/NestedWayland.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/gui/support/GuiTest.h"

namespace {

constexpr char kSocket[] = "wayland-brolavek";
constexpr int kStartTimeoutMs = 20000;

}  // namespace

NestedWayland::NestedWayland() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brolavek-wayland-XXXXXX").string();
    // On failure runtimeDir stays empty and started false, so the destructor has no directory to
    // remove.
    if (mkdtemp(pattern.data()) == nullptr) {
        return;
    }
    runtimeDir = pattern;
    chmod(runtimeDir.c_str(), 0700);

    // No panel, no screen lock.
    const std::string config = runtimeDir + "/weston.ini";
    std::ofstream(config) << "[core]\nidle-time=0\n[shell]\npanel-position=none\nlocking=false\n";

    weston.Start({"weston", "--backend=x11-backend.so", std::string("--socket=") + kSocket,
                  "--config=" + config, "--width=1024", "--height=768"},
                 {{"XDG_RUNTIME_DIR", runtimeDir}, {"WAYLAND_DISPLAY", ""}});
    const std::string socketPath = runtimeDir + "/" + kSocket;
    // Running() is already false when weston exited at once, which spares the twenty-second wait.
    started = weston.Running() &&
              RunEventsUntil([&] { return std::filesystem::exists(socketPath); }, kStartTimeoutMs);
}

NestedWayland::~NestedWayland() {
    weston.Stop();
    if (!runtimeDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(runtimeDir, ignored);
    }
}

std::map<std::string, std::string> NestedWayland::Environment() const {
    return {{"XDG_RUNTIME_DIR", runtimeDir}, {"WAYLAND_DISPLAY", kSocket}};
}
