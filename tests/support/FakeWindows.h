#pragma once

#include <string>
#include <vector>

#include "app/MainView.h"
#include "app/TickerApp.h"
#include "tests/support/RecordingPane.h"

// A main window without a window: two recording panes and a shown flag.
class FakeMainView : public MainView {
  public:
    PagePane* TopPane() override { return &top; }
    PagePane* BottomPane() override { return &bottom; }
    bool IsShownOnScreen() const override { return shown; }
    void ShowWindow() override { shown = true; }

    RecordingPane top;
    RecordingPane bottom;
    bool shown = true;
};

// The application with its windows replaced by recorders, for tests of the core.
class RecordingApp : public TickerApp {
  public:
    void UpdateTrayIcon() override { ++trayUpdates; }
    int GetMainViewMode() override { return hasMain ? viewMode : -1; }
    MainView* ShowMain() override {
        hasMain = true;
        viewMode = VIEW_NEWS;
        return &main;
    }
    void ShowAlertNotice() override {
        const Channel* alert = channelList.At(0);
        notices.push_back(alert != nullptr && !alert->newItems.empty()
                              ? alert->newItems.front().link
                              : std::string());
    }

    FakeMainView main;
    bool hasMain = false;
    int viewMode = VIEW_NEWS;
    int trayUpdates = 0;
    std::vector<std::string> notices;
};
