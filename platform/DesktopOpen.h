#pragma once

#include <string>

// Hands a URL to the desktop's opener, "xdg-open", started with an argument vector (never
// through a shell) and not waited for. False when the opener cannot be started.
bool OpenWithDesktop(const std::string& url);
