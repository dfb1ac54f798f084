#pragma once

#include <vector>

#include <X11/Xlib.h>

// Reads a window's property of 32-bit cardinals (the desktop's hints on the root window,
// a window's own); empty when it is missing or of another type.
std::vector<long> ReadCardinals(Display* display, Window window, const char* name);
