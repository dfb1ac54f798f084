#pragma once

#include <string>

#include <wx/image.h>

#include "tests/support/FakeOpener.h"
#include "tests/support/TestHome.h"
#include "tests/support/TestPortal.h"
#include "ui/BrolavekApp.h"

// The program's own application object; each test starts and stops the program itself.
// A test binary that uses it defines
//     wxApp* CreateGuiTestApp() { return new ProgramUnderTest; }
class ProgramUnderTest : public BrolavekApp {
  public:
    bool OnInit() override;
    int OnExit() override;
};

// The program started in a fresh home against the test portal, which serves the built-in
// feeds, a banner and the suggested sources. Links handed to the user's browser go to a
// fake opener that records them.
class RunningProgram {
  public:
    RunningProgram();
    ~RunningProgram();

    // A user channel stored before the start, served by the portal under `path`.
    void AddUserChannel(const std::string& path, const std::string& title);
    // A user channel stored before the start, whatever serves it.
    void StoreUserChannel(const std::string& url);
    // A configuration entry stored before the start.
    void Configure(const std::string& key, long value);
    // Where the main window opens, stored before the start.
    void PlaceMainWindow(const wxRect& rect);

    // Runs start-up; true when the main window is on the screen.
    bool Start();
    // Waits until the first refresh has brought the selected channel's headlines and both
    // panes have loaded their pages.
    bool WaitForHeadlines();
    // Runs shut-down and waits until every window is gone.
    void Stop();

    // Offers the link to the main window as its top pane would, and waits until what it
    // started has run; true when the navigation was cancelled.
    bool FollowLink(const std::string& url);

    BrolavekApp& App() const;
    ChannelList& Channels() const;
    MainFrame* Main() const;

    // The URLs the fake opener was given so far, one a line.
    std::string OpenedUrls() const;
    // The path of a page the program wrote in its data folder.
    std::string PagePath(const std::string& name) const;

    TestHome home;
    TestPortal portal;

  private:
    // The user's browser: notes what it was asked to open.
    FakeOpener opener{home.Path()};
    bool running = false;
};

// Whether the window's top pane shows a channel's headlines on the screen: the rule in the
// brand's blue under the leading headline runs across the pane.
bool TopPaneShowsHeadlines(MainFrame* main);
// The same for a picture of the top pane, whichever process drew it.
bool ShowsHeadlineRule(const wxImage& shot);

// The portal's address of a feed path.
std::string FeedUrl(const RunningProgram& program, const std::string& path);
