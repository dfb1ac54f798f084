#include "tests/gui/support/AppUnderTest.h"

#include <csignal>
#include <iterator>

#include <wx/timer.h>

#include "app/AppConfig.h"
#include "platform/gui/Sound.h"
#include "platform/gui/WindowMapping.h"
#include "tests/gui/support/GuiTest.h"
#include "ui/PopupFrame.h"

TestMainFrame::TestMainFrame(AppUnderTest& program)
    : wxFrame(nullptr, wxID_ANY, "main", wxPoint(300, 100), wxSize(400, 300)), app(program) {
    Bind(wxEVT_CLOSE_WINDOW, &TestMainFrame::OnClose, this);
    // As the program's main window does.
    KeepPositionTrue(this);
}

void TestMainFrame::ShowWindow() {
    Show();
    Raise();
}

void TestMainFrame::OnClose(wxCloseEvent&) {
    app.ClosePopupFrame();
    app.mainFrame = nullptr;
    Destroy();
}

std::function<void()> AppUnderTest::whileMade;

AppUnderTest::AppUnderTest() {
    if (whileMade) {
        whileMade();
    }
}

MainView* AppUnderTest::ShowMain() {
    if (mainFrame == nullptr) {
        mainFrame = new TestMainFrame(*this);
        mainFrame->Show();
    }
    mainFrame->viewMode = VIEW_NEWS;
    return mainFrame;
}

std::vector<std::string> StartedApp::soundsPlayed;

namespace {
bool NoteSound(const std::string& path) {
    StartedApp::soundsPlayed.push_back(path);
    return true;
}
}  // namespace

namespace {

// The signals the toolkit handles for the running application object: the program's end
// requests, and the end of a child it started (a browser, say).
constexpr int kHandledSignals[] = {SIGCHLD, SIGTERM, SIGINT, SIGHUP};
volatile std::sig_atomic_t heldSignals[std::size(kHandledSignals)];

void HoldSignal(int signal) {
    for (std::size_t n = 0; n < std::size(kHandledSignals); ++n) {
        if (kHandledSignals[n] == signal) {
            heldSignals[n] = 1;
        }
    }
}

// While a second application object is built, the toolkit takes it for the current one
// before it has a way to be woken, and its signal handler, run then (on any thread: a child
// of an earlier test ending), would use it half built. The signals wait meanwhile and go
// to the running application object afterwards.
class SignalsHeldBack {
  public:
    SignalsHeldBack() {
        struct sigaction hold = {};
        hold.sa_handler = HoldSignal;
        sigemptyset(&hold.sa_mask);
        hold.sa_flags = SA_RESTART;
        for (std::size_t n = 0; n < std::size(kHandledSignals); ++n) {
            heldSignals[n] = 0;
            sigaction(kHandledSignals[n], &hold, &saved[n]);
        }
    }
    ~SignalsHeldBack() {
        for (std::size_t n = 0; n < std::size(kHandledSignals); ++n) {
            sigaction(kHandledSignals[n], &saved[n], nullptr);
            if (heldSignals[n] != 0) {
                raise(kHandledSignals[n]);
            }
        }
    }

  private:
    struct sigaction saved[std::size(kHandledSignals)];
};

}  // namespace

StartedApp::StartedApp() {
    soundsPlayed.clear();
    PlayNoticeSound = NoteSound;
    portal.PointProgramHere();
    portal.Serve("/pub/rss/alert.xml", AlertFeed({}));
    portal.Serve("/pub/exe/kansetup.cnf", "");
    wxAppConsole* running = wxApp::GetInstance();
    {
        SignalsHeldBack heldBack;
        app = new AppUnderTest;
        wxApp::SetInstance(running);
    }
    app->OnInit();
    app->refreshTimer->Stop();
}

StartedApp::~StartedApp() {
    wxAppConsole* running = wxApp::GetInstance();
    app->OnExit();
    if (app->mainFrame != nullptr) {
        DestroyAndWait(app->mainFrame);
    }
    // Closed windows go at the next idle pass.
    RunEventsUntil([] { return wxTopLevelWindows.empty(); }, 3000);
    CloseAppConfig();
    PlayNoticeSound = PlaySoundFile;
    // Events still queued for the program's application object (a call after the quit
    // command, say) sit in the running application's list. Deleting an application object
    // clears the toolkit's current one first, so it could no longer leave that list itself
    // and would stay there, deleted, for the next idle pass to call.
    app->DeletePendingEvents();
    running->RemovePendingEventHandler(app);
    delete app;
    wxApp::SetInstance(running);
}

std::string AlertFeed(const std::initializer_list<std::string>& links) {
    std::string feed =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rss version=\"2.0\"><channel>\n"
        "<title>Pilne</title><link>http://example.org/</link><description>x</description>\n";
    int n = 0;
    for (const std::string& link : links) {
        feed += "<item><title>Pilna wiadomość " + std::to_string(++n) + "</title><link>" + link +
                "</link><description>Treść</description></item>\n";
    }
    return feed + "</channel></rss>\n";
}
