#pragma once

class wxTopLevelWindow;

// A notice: a small window that tells the user something while they work in another
// window.

// Tells the window manager whether the window is a notice. A notice shows above other
// windows without taking the focus, and without asking for the user's attention: a window
// manager may count any other window that shows without the focus as one that wants the
// user (KDE's marks it so). No longer a notice, it is an ordinary window that others may
// cover. Set before the window is shown, and before its request to stay above other
// windows changes: window managers keep a notice above all windows whatever it asks.
void TreatAsNotice(wxTopLevelWindow* window, bool notice);

// Shows the notice, or brings a shown one to the top, without asking for the focus (the
// toolkit's Raise also activates the window).
void ShowNotice(wxTopLevelWindow* window);
