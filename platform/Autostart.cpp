/*
 * Starts the program at logon through an XDG autostart desktop entry. The entry's folder is found
 * through XDG_CONFIG_HOME or the home folder. Writing creates that folder when needed and stores
 * the entry through an atomic replace, quoting the executable path for the Exec line. Removing
 * deletes the entry file when it exists.
 */
#include "platform/Autostart.h"

#include <wx/filename.h>
#include <wx/log.h>

#include "platform/Environment.h"
#include "platform/Files.h"

namespace {

std::string AutostartFolder() {
    return XdgUserFolder("XDG_CONFIG_HOME", "/.config") + "/autostart";
}

// Quotes a path for a desktop entry's Exec line when it holds characters that the
// line would otherwise split or interpret.
std::string ExecArgument(const std::string& path) {
    // A path free of spaces and shell-special characters goes in bare, since the Exec line only
    // needs quoting to keep such characters literal.
    if (path.find_first_of(" \t\n\"'\\><~|&;$*?#()`") == std::string::npos) {
        return path;
    }
    std::string quoted = "\"";
    for (char c : path) {
        // A double quote, backquote or dollar gets two backslashes in front. The entry's string
        // unescape turns them into one, and the Exec quoting rule then reads that backslash plus
        // the character as the character itself.
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += "\\\\";  // the entry's string escape, then the Exec quoting escape
            if (c == '\\') {
                // A backslash becomes four, so both unescaping steps together leave one: "C:\x"
                // becomes "C:\\\\x" in the file.
                quoted += "\\\\";
                continue;
            }
        }
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

std::string AutostartEntryPath() {
    return AutostartFolder() + "/brolavek.desktop";
}

bool WriteAutostartEntry(const std::string& executablePath) {
    const wxString folder = wxString::FromUTF8(AutostartFolder());
    // Keeps wx from reporting the failed folder checks or creation to the user; only the returned
    // false tells.
    wxLogNull quiet;
    // The folder is made with its parents, readable by the user alone.
    if (!wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL)) {
        return false;
    }
    const std::string entry =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Brolavek\n"
        "Comment=Czytnik wiadomości\n"
        "Exec=" +
        ExecArgument(executablePath) +
        "\n"
        "Icon=brolavek\n"
        "Terminal=false\n"
        "X-GNOME-Autostart-enabled=true\n";
    return WriteFileAtomically(AutostartEntryPath(), entry);
}

void RemoveAutostartEntry() {
    const wxString path = wxString::FromUTF8(AutostartEntryPath());
    // A missing entry is left alone; a failed removal is silently ignored.
    if (wxFileName::FileExists(path)) {
        wxLogNull quiet;
        wxRemoveFile(path);
    }
}
