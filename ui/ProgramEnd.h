#pragma once

// Makes every request to end the program end it as the tray's "Zakończ" does: SIGTERM
// (log-out, kill), SIGINT (Ctrl+C in a terminal) and SIGHUP, and notes the modal dialogs
// that are open, which an end dismisses. Called once, first thing at start-up.
void WatchForEndRequests();
