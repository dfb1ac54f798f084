#pragma once

#include <string>

// Gives a test a fresh, empty home of its own: HOME, XDG_CONFIG_HOME and XDG_DATA_HOME
// point into a new temporary folder, APPDATA is unset and the installed data files are
// taken from the source tree. Everything is restored and removed at the end.
class TestHome {
  public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    const std::string& Path() const { return root; }
    std::string ConfigFile() const { return root + "/.config/Brolavek.conf"; }
    // The cache root the program chooses in this home without other settings.
    std::string DefaultCacheRoot() const { return root + "/.local/share/Brolavek/"; }

  private:
    std::string root;
    struct Saved;
    Saved* saved;
};

// Reads a whole file; "" when missing.
std::string ReadFileText(const std::string& path);
// Writes a file, creating its folder.
void WriteFileText(const std::string& path, const std::string& text);
