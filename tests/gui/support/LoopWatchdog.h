#pragma once

// Watches every window of the test's process for a placement loop: a window that another
// client moves or resizes hundreds of times a second, without end (a tray that took the
// same icon twice and puts it in two places in turn). Such a flood keeps the toolkit busy
// reading events, so no timer of the test fires and the test would hang at full processor
// use until CTest's limit. The watchdog fails the running test instead, naming the window,
// the window that holds it and the places it flips between, and ends the loop: it
// disconnects the client that owns the holding window from the X server.

// Starts the watch; the display must be open. Once per test binary.
void StartLoopWatchdog();
