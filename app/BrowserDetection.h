#pragma once

#include <string>

// The browser path in a registered open command: the text between the first and the last
// double quote when there are two; else, when the command has a backslash and a blank
// after its first character, the text before its last blank; else the whole command.
std::string CutBrowserCommand(const std::string& command);

// Sets BrowserCommand, once, from the desktop's default browser, and LinkTarget to
// "target='BROLAVEK'" when that browser is Internet Explorer.
void DetectDefaultBrowser();
