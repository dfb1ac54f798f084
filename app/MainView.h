#pragma once

class PagePane;

// Main window views.
constexpr int VIEW_NEWS = 8039;
constexpr int VIEW_SETTINGS = 8040;

// What the core needs of the main window: its two panes and whether it is shown.
class MainView {
  public:
    virtual ~MainView() = default;
    virtual PagePane* TopPane() = 0;
    virtual PagePane* BottomPane() = 0;
    virtual bool IsShownOnScreen() const = 0;
    // Shows the window (when hidden) and brings it to the front.
    virtual void ShowWindow() = 0;
};
