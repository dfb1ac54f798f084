#pragma once

#include <wx/timer.h>

// Puts the settings a window writes as the user moves or sizes it on disk shortly after the
// last change, so that a drag does not rewrite the file at every step and a crash or a kill
// afterwards loses nothing.
class DelayedCommit {
  public:
    DelayedCommit();
    // What is still waiting goes on disk now.
    ~DelayedCommit();
    DelayedCommit(const DelayedCommit&) = delete;
    DelayedCommit& operator=(const DelayedCommit&) = delete;

    // Settings were written: they go on disk once a second has passed without another.
    void Noted();
    // Whatever is still waiting goes on disk now.
    void Now();

  private:
    wxTimer timer;
};
