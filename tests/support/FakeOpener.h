#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/support/TestHome.h"

// A stand-in for the desktop's opener, "xdg-open", first on PATH while it lives: it notes
// every argument it is given, one a line. PATH is restored when it goes.
class FakeOpener {
  public:
    // The script goes into folder/bin, its notes into folder/opened.
    explicit FakeOpener(const std::string& folder)
        : script(folder + "/bin/xdg-open"), log(folder + "/opened") {
        WriteFileText(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + log + "'\n");
        chmod(script.c_str(), 0755);
        const char* path = std::getenv("PATH");
        savedPath = path != nullptr ? path : "";
        setenv("PATH", (folder + "/bin:" + savedPath).c_str(), 1);
    }
    ~FakeOpener() { setenv("PATH", savedPath.c_str(), 1); }
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    // Whether the script is in place and may be run.
    bool Installed() const { return access(script.c_str(), X_OK) == 0; }
    // What it was given so far, one argument a line.
    std::string Opened() const { return ReadFileText(log); }

  private:
    std::string script;
    std::string log;
    std::string savedPath;
};
