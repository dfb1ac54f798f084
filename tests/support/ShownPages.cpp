/*
 * Small helpers that turn the URLs the program loads into values a test can check, and list
 * installed data files that a data folder lacks.
 */
#include "tests/support/ShownPages.h"

#include <filesystem>

namespace fs = std::filesystem;

std::string PercentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Each %XY pair becomes one byte; a '%' with fewer than two characters after it is copied
        // as it is, so "a%2" stays "a%2".
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string FileOfUrl(const std::string& url) {
    const std::string scheme = "file://";
    return url.compare(0, scheme.size(), scheme) == 0 ? PercentDecoded(url.substr(scheme.size()))
                                                      : "";
}

bool IsPageInMemory(const std::string& url) {
    return url.compare(0, 15, "data:text/html;") == 0;
}

std::vector<std::string> InstalledFilesMissingFrom(const std::string& filesDir,
                                                   const std::string& styleDir) {
    std::vector<std::string> missing;
    const std::string installed = std::string(BROLAVEK_SOURCE_DATA_DIR) + "/pliki";
    // Only the top level of the installed folder is scanned, and names are appended directly, so
    // both folder arguments must end with a slash.
    for (const auto& entry : fs::directory_iterator(installed)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && !fs::exists(filesDir + name)) {
            missing.push_back(name);
        }
    }
    if (!fs::exists(styleDir + "def.css")) {
        missing.push_back("def.css");
    }
    return missing;
}
