#pragma once

#include <string>

// Starting the program at logon: an XDG autostart entry "brolavek.desktop" in
// "$XDG_CONFIG_HOME/autostart" (or "~/.config/autostart").

std::string AutostartEntryPath();

// Writes the entry with the program's absolute path (creating the folder when missing).
// False when the folder cannot be made or the file cannot be written.
bool WriteAutostartEntry(const std::string& executablePath);

// Removes the entry when it exists.
void RemoveAutostartEntry();
