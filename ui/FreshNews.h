#pragma once

class TickerApp;

// The user has just been shown the selected channel's headlines: fresh news of a built-in
// leading channel counts as read, and the tray icon stops asking for attention.
void NoteFreshNewsSeen(TickerApp& app);
