#pragma once

#include <string>
#include <vector>

// The desktop's default web browser, as registered in the XDG way: the first desktop entry
// that the mimeapps.list files give for x-scheme-handler/http, read in the XDG order (the
// user's configuration, the system's, then the applications folders; in each folder the
// current desktop's own list before the common one). The files are read directly: asking
// "xdg-settings" costs dozens of processes, seconds of a loaded machine's start-up.

// The browser's command line: the Exec line of its desktop entry with the entry's string
// escapes undone and its field codes (%u, %U, %f ...) dropped; "" when no browser is
// registered or its entry cannot be read.
std::string DefaultBrowserCommandLine();

// The desktop entry ids that a mimeapps.list text gives for x-scheme-handler/http in its
// [Default Applications] group, in order.
std::vector<std::string> HttpHandlersFromMimeApps(const std::string& text);

// The Exec value of a desktop entry's [Desktop Entry] group, with the string escapes
// (\s, \n, \t, \r, \\) undone; "" without one.
std::string ExecFromDesktopEntry(const std::string& text);

// The Exec line without its field codes; "%%" becomes "%".
std::string DropFieldCodes(const std::string& exec);

// The full path of a program found on PATH, or "".
std::string FindProgramOnPath(const std::string& name);
