/*
 * Finds the desktop's default web browser by reading XDG files directly. It walks the
 * mimeapps.list candidates in priority order and takes the http handler ids of each readable one.
 * Each id is resolved to its desktop entry in the applications folders, and the first entry with a
 * nonempty Exec line wins. That line is unescaped and stripped of its field codes. Shared helpers
 * split colon and semicolon lists and read key files, and nothing is cached, so every call reads
 * the environment and files again.
 */
#include "platform/BrowserRegistration.h"

#include <unistd.h>

#include <cctype>

#include "platform/Environment.h"
#include "platform/Files.h"

namespace {

std::vector<std::string> SplitList(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty parts are dropped: "a::b:" gives {"a", "b"}, and "" gives no parts at all.
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end > start) {
            parts.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

std::string Trim(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) {
        return "";
    }
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

// The value of `key` in `group` of a desktop-style key file; "" without one.
std::string KeyFileValue(const std::string& text, const std::string& group,
                         const std::string& key) {
    bool inGroup = false;
    for (const std::string& rawLine : SplitList(text, '\n')) {
        const std::string line = Trim(rawLine);
        if (!line.empty() && line[0] == '[') {
            // A header line switches the state either way, so only keys under the wanted group
            // match, and a group that appears twice is read in both places.
            inGroup = line == "[" + group + "]";
        } else if (inGroup && line.compare(0, key.size(), key) == 0) {
            const std::string rest = Trim(line.substr(key.size()));
            if (!rest.empty() && rest[0] == '=') {
                return Trim(rest.substr(1));
            }
        }
    }
    return "";
}

// XDG base folders: the user's own first, then the system's.
std::vector<std::string> BaseFolders(const char* homeVariable, const char* homeFallback,
                                     const char* dirsVariable, const std::string& dirsFallback) {
    std::string dirs = EnvironmentValue(dirsVariable);
    if (dirs.empty()) {
        dirs = dirsFallback;
    }
    std::vector<std::string> folders{XdgUserFolder(homeVariable, homeFallback)};
    for (const std::string& folder : SplitList(dirs, ':')) {
        // Indexing is safe because SplitList yields no empty parts. Relative entries are skipped.
        if (folder[0] == '/') {
            folders.push_back(folder);
        }
    }
    return folders;
}

std::vector<std::string> DataFolders() {
    return BaseFolders("XDG_DATA_HOME", "/.local/share", "XDG_DATA_DIRS",
                       "/usr/local/share:/usr/share");
}

// The Exec line of the desktop entry with that id, looked up in the applications folders.
std::string ExecOfDesktopId(const std::string& id) {
    const std::string suffix = ".desktop";
    // Only a plain file name ending in ".desktop" and longer than it is accepted; a "/" would let
    // the id reach outside the applications folders.
    if (id.size() <= suffix.size() || id.find('/') != std::string::npos ||
        id.compare(id.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return "";
    }
    for (const std::string& folder : DataFolders()) {
        std::string entry;
        if (ReadWholeFile(folder + "/applications/" + id, entry)) {
            // The first readable entry decides, even when its Exec is empty; folders later in the
            // list are then not tried.
            return ExecFromDesktopEntry(entry);
        }
    }
    return "";
}

// The lists of the current desktops come before the common one in each folder.
std::vector<std::string> MimeAppsNames() {
    std::vector<std::string> names;
    // "ubuntu:GNOME" gives "ubuntu-mimeapps.list", "gnome-mimeapps.list", then "mimeapps.list".
    for (std::string desktop : SplitList(EnvironmentValue("XDG_CURRENT_DESKTOP"), ':')) {
        for (char& c : desktop) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        names.push_back(desktop + "-mimeapps.list");
    }
    names.push_back("mimeapps.list");
    return names;
}

// Where the desktop keeps its default applications, most binding first.
std::vector<std::string> MimeAppsFiles() {
    std::vector<std::string> folders =
        BaseFolders("XDG_CONFIG_HOME", "/.config", "XDG_CONFIG_DIRS", "/etc/xdg");
    // Application folders come after all config folders, following the XDG lookup order.
    for (const std::string& folder : DataFolders()) {
        folders.push_back(folder + "/applications");
    }
    std::vector<std::string> files;
    for (const std::string& folder : folders) {
        for (const std::string& name : MimeAppsNames()) {
            files.push_back(folder + "/" + name);
        }
    }
    return files;
}

}  // namespace

std::vector<std::string> HttpHandlersFromMimeApps(const std::string& text) {
    return SplitList(KeyFileValue(text, "Default Applications", "x-scheme-handler/http"), ';');
}

std::string ExecFromDesktopEntry(const std::string& text) {
    const std::string raw = KeyFileValue(text, "Desktop Entry", "Exec");
    std::string exec;
    for (size_t i = 0; i < raw.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as is.
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            exec += raw[i];
            continue;
        }
        switch (raw[++i]) {
            case 's':
                exec += ' ';
                break;
            case 'n':
                exec += '\n';
                break;
            case 't':
                exec += '\t';
                break;
            case 'r':
                exec += '\r';
                break;
            case '\\':
                exec += '\\';
                break;
            // Any other escape keeps its backslash: "\$" stays "\$" for the Exec quoting rule,
            // which this function does not undo.
            default:
                exec += '\\';
                exec += raw[i];
        }
    }
    return exec;
}

std::string DropFieldCodes(const std::string& exec) {
    static const std::string codes = "fFuUdDnNickvm";
    std::string out;
    for (size_t i = 0; i < exec.size(); ++i) {
        // A "%" at the very end is copied as is.
        if (exec[i] == '%' && i + 1 < exec.size()) {
            const char code = exec[i + 1];
            if (code == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (codes.find(code) != std::string::npos) {
                // The space before a dropped code goes with it: "firefox %u" becomes "firefox",
                // not "firefox ".
                if (!out.empty() && out.back() == ' ') {
                    out.pop_back();
                }
                // Skips the code letter; a letter not in the list keeps its "%" and is copied
                // unchanged.
                ++i;
                continue;
            }
        }
        out += exec[i];
    }
    return Trim(out);
}

std::string FindProgramOnPath(const std::string& name) {
    for (const std::string& folder : SplitList(EnvironmentValue("PATH"), ':')) {
        const std::string candidate = folder + "/" + name;
        // Empty PATH entries were dropped by SplitList, so the current folder is never searched
        // unless PATH names it.
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return "";
}

std::string DefaultBrowserCommandLine() {
    for (const std::string& file : MimeAppsFiles()) {
        std::string text;
        if (!ReadWholeFile(file, text)) {
            continue;
        }
        // Within one file the ids are tried in order; if none resolves, the next file is read.
        for (const std::string& id : HttpHandlersFromMimeApps(text)) {
            const std::string exec = ExecOfDesktopId(Trim(id));
            if (!exec.empty()) {
                // Field codes are dropped only after unescaping, so an escaped space written "\s"
                // before "%u" still falls with the code.
                return DropFieldCodes(exec);
            }
        }
    }
    return "";
}
