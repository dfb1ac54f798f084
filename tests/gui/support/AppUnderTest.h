#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>

#include "app/MainView.h"
#include "tests/support/RecordingPane.h"
#include "tests/support/TestHome.h"
#include "tests/support/TestPortal.h"
#include "ui/BrolavekApp.h"

class AppUnderTest;

// A stand-in for the main window: a real frame with two recording panes. Its close
// handler does what the main window's does: it closes the pop-up notice and goes.
class TestMainFrame : public wxFrame, public MainView {
  public:
    explicit TestMainFrame(AppUnderTest& app);

    PagePane* TopPane() override { return &top; }
    PagePane* BottomPane() override { return &bottom; }
    bool IsShownOnScreen() const override { return wxFrame::IsShownOnScreen(); }
    void ShowWindow() override;

    RecordingPane top;
    RecordingPane bottom;
    int viewMode = VIEW_NEWS;

  private:
    void OnClose(wxCloseEvent& event);
    AppUnderTest& app;
};

// The windowed application object, started for real in a fresh test home against a test
// portal, beside the test binary's own toolkit application. The main window is the
// stand-in above.
class AppUnderTest : public BrolavekApp {
  public:
    AppUnderTest();

    // Called while the object is being made, as the toolkit already takes it for the
    // current application object: where a test puts what may happen then.
    static std::function<void()> whileMade;

    int GetMainViewMode() override { return mainFrame != nullptr ? mainFrame->viewMode : -1; }
    MainView* ShowMain() override;

    TestMainFrame* mainFrame = nullptr;
};

// Owns an AppUnderTest: makes it without letting it replace the running application,
// starts it (the refresh timer stopped, so that nothing refreshes unasked) and shuts it
// down again. Meanwhile the notice's sounds are only noted down.
class StartedApp {
  public:
    StartedApp();
    ~StartedApp();
    StartedApp(const StartedApp&) = delete;
    StartedApp& operator=(const StartedApp&) = delete;

    AppUnderTest* operator->() const { return app; }
    AppUnderTest& operator*() const { return *app; }

    TestHome home;
    TestPortal portal;
    // The sound files the notice asked to play, in order.
    static std::vector<std::string> soundsPlayed;

  private:
    AppUnderTest* app = nullptr;
};

// The portal's alert feed with one item per link given, first link first.
std::string AlertFeed(const std::initializer_list<std::string>& links);
