/*
 * Finds the browser that opens links: the desktop's registered open command is cut down to the
 * browser's path and kept in BrowserCommand, unless something has set it before.
 */
#include "app/BrowserDetection.h"

#include "app/AppValues.h"
#include "platform/BrowserRegistration.h"

std::string CutBrowserCommand(const std::string& command) {
    const size_t firstQuote = command.find('"');
    const size_t lastQuote = command.rfind('"');
    // With two quotes the text between them is taken: "\"C:\\B\\b.exe\" %1" gives C:\B\b.exe.
    if (firstQuote != std::string::npos && firstQuote < lastQuote) {
        return command.substr(firstQuote + 1, lastQuote - firstQuote - 1);
    }
    const size_t lastBackslash = command.rfind('\\');
    const size_t lastBlank = command.rfind(' ');
    // A backslash or blank at position 0 does not count. "C:\\B\\b.exe %1" is cut at its last
    // blank, giving C:\B\b.exe.
    if (lastBackslash != std::string::npos && lastBackslash > 0 && lastBlank != std::string::npos &&
        lastBlank > 0) {
        return command.substr(0, lastBlank);
    }
    return command;
}

void DetectDefaultBrowser() {
    if (!BrowserCommand.empty()) {
        return;
    }
    const std::string registered = DefaultBrowserCommandLine();
    if (!registered.empty()) {
        BrowserCommand = CutBrowserCommand(registered);
    }
    // The match is case-sensitive.
    if (BrowserCommand.find("\\iexplore.exe") != std::string::npos) {
        LinkTarget = "target='BROLAVEK'";
    }
}
