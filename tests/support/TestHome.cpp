/*
 * Saves the listed environment variables and the program's three folder globals, then points the
 * variables at a new temporary folder. On destruction it puts every saved value back and deletes
 * that folder. Only the constructor and destructor touch the saved state.
 */
#include "tests/support/TestHome.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/AppValues.h"

namespace fs = std::filesystem;

namespace {
const char* const kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "APPDATA",
                                  "BROLAVEK_DATA_DIR"};
}

struct TestHome::Saved {
    std::map<std::string, std::string> values;
    // Presence is kept apart from the value, so a variable that was unset is unset again rather
    // than set to an empty string.
    std::map<std::string, bool> present;
    std::string filesDir, styleDir, cacheRoot;
};

TestHome::TestHome() : saved(new Saved) {
    for (const char* name : kVariables) {
        const char* value = std::getenv(name);
        saved->present[name] = value != nullptr;
        saved->values[name] = value != nullptr ? value : "";
    }
    saved->filesDir = FilesDir;
    saved->styleDir = StyleDir;
    saved->cacheRoot = CacheRoot;

    std::string pattern = (fs::temp_directory_path() / "brolavek-test-XXXXXX").string();
    // mkdtemp fills in the six X characters in place, which is why the pattern is a writable
    // string.
    root = mkdtemp(pattern.data());
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/.local/share").c_str(), 1);
    unsetenv("APPDATA");
    setenv("BROLAVEK_DATA_DIR", BROLAVEK_SOURCE_DATA_DIR, 1);
}

TestHome::~TestHome() {
    for (const char* name : kVariables) {
        if (saved->present[name]) {
            setenv(name, saved->values[name].c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    FilesDir = saved->filesDir;
    StyleDir = saved->styleDir;
    CacheRoot = saved->cacheRoot;
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(root, ignored);
    delete saved;
}

std::string ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFileText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
