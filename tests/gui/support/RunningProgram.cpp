/*
 * Drives the program inside the test process. The constructor has the test portal serve the
 * built-in feeds, a banner and the suggested sources. The store methods write configuration
 * entries that take effect at start. Start clears the shared application object's channel state
 * and runs its OnInit. WaitForHeadlines pumps events until the written page, both panes and a
 * capture of the top pane all agree, and Stop runs OnExit and waits until every top-level window
 * is gone. The destructor calls Stop, which does nothing unless the last OnInit returned true.
 */
#include "tests/gui/support/RunningProgram.h"

#include <gtest/gtest.h>

#include <wx/toplevel.h>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "app/ConfigKeys.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/support/FeedText.h"

namespace {

// Items in each feed the portal serves.
constexpr int kItems = 5;

// Compares UTF-8 bytes. The length test comes first so that the subtraction cannot wrap when `end`
// is the longer one: "a.htm" against "gora_plik.htm" is simply false.
bool EndsWith(const wxString& text, const std::string& end) {
    return text.utf8_string().size() >= end.size() &&
           text.utf8_string().compare(text.utf8_string().size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// Returns true without running any channel or window start-up. Each test starts the program
// through RunningProgram::Start.
bool ProgramUnderTest::OnInit() {
    // What the program's own run does: the last window to go ends the event loop.
    SetExitOnFrameDelete(true);
    return true;
}

int ProgramUnderTest::OnExit() {
    // This qualified call goes straight to wxApp's OnExit, so no override between wxApp and this
    // class runs here.
    return wxApp::OnExit();
}

bool TopPaneShowsHeadlines(MainFrame* main) {
    // Captures the top panel as this process draws it.
    return ShowsHeadlineRule(CaptureWindow(main->topPanel));
}

// Scans row by row for a row in which more than three quarters of the pixels are exactly RGB (11,
// 61, 145). With a width of 400, the limit is 400*3/4 = 300, so 301 matching pixels in one row are
// needed.
bool ShowsHeadlineRule(const wxImage& shot) {
    const int width = shot.GetWidth();
    for (int y = 0; y < shot.GetHeight(); ++y) {
        int blue = 0;
        for (int x = 0; x < width; ++x) {
            blue +=
                shot.GetRed(x, y) == 11 && shot.GetGreen(x, y) == 61 && shot.GetBlue(x, y) == 145;
        }
        if (blue > width * 3 / 4) {
            return true;
        }
    }
    return false;
}

std::string FeedUrl(const RunningProgram& program, const std::string& path) {
    return program.portal.Url(path);
}

RunningProgram::RunningProgram() {
    // Each feed gets kItems items, except the alert feed, which gets none. The banner page
    // declares its height of 60, and the stats address is answered with an empty body.
    portal.PointProgramHere();
    portal.Serve("/pub/rss/topnews.xml",
                 SimpleFeed("Czołówka", "http://example.org/czolowka/", kItems));
    portal.Serve("/pub/rss/news.xml",
                 SimpleFeed("Wiadomości", "http://example.org/wiadomosci/", kItems));
    portal.Serve("/pub/rss/topsport.xml",
                 SimpleFeed("Sport na topie", "http://example.org/sporttop/", kItems));
    portal.Serve("/pub/rss/sport.xml", SimpleFeed("Sport", "http://example.org/sport/", kItems));
    portal.Serve("/pub/rss/alert.xml", SimpleFeed("Pilne", "http://example.org/pilne/", 0));
    portal.Serve("/pub/exe/kansetup.cnf", "[Wiadomosci]\nNAZWA=Wiadomosci\nILE=0\n");
    portal.Serve("/aliasy/banB.jsp",
                 "<!--h=60--><div style='height:60px;background:#c8102e'></div>");
    portal.Serve("/aliasy/statsB.jsp?sarg=int", "");
}

RunningProgram::~RunningProgram() {
    // Stop returns at once when nothing was started or Stop already ran.
    Stop();
}

void RunningProgram::AddUserChannel(const std::string& path, const std::string& title) {
    // The link base includes the path, so items of different user channels get different links.
    portal.Serve(path, SimpleFeed(title, "http://example.org" + path + "/", kItems));
    StoreUserChannel(portal.Url(path));
}

void RunningProgram::StoreUserChannel(const std::string& url) {
    OpenAppConfig();
    // The key is the URL's hash under the channel group, so storing the same URL twice writes the
    // same entry once. Each write opens and closes the configuration on its own.
    WriteText(std::string(Key::ChannelGroup) + "/" + std::to_string(HashString(url)), url);
    CloseAppConfig();
}

void RunningProgram::Configure(const std::string& key, long value) {
    OpenAppConfig();
    WriteNumber(key, value);
    CloseAppConfig();
}

void RunningProgram::PlaceMainWindow(const wxRect& rect) {
    // Four separate entries under the main window's group, each stored through its own Configure
    // call.
    Configure(std::string(Key::MainWindow) + Key::PosX, rect.x);
    Configure(std::string(Key::MainWindow) + Key::PosY, rect.y);
    Configure(std::string(Key::MainWindow) + Key::SizeX, rect.width);
    Configure(std::string(Key::MainWindow) + Key::SizeY, rect.height);
}

bool RunningProgram::Start() {
    // The one application object serves start after start: it begins with no channels.
    ChannelList& list = Channels();
    // Clearing the list, URL map, banner time and StatsSent lets a second Start in the same
    // process begin like the first.
    list.channels.clear();
    list.urlMap.clear();
    list.bannerTime = wxDateTime();
    StatsSent = false;
    // `running` follows OnInit alone, so Stop still runs shut-down when the main window never came
    // up.
    running = static_cast<TickerApp&>(App()).OnInit();
    return running && Main() != nullptr && ShowAndWait(Main());
}

bool RunningProgram::WaitForHeadlines() {
    const auto pageHasHeadlines = [&] {
        return ReadFileText(PagePath("gora_plik.htm")).find("example.org/czolowka/0") !=
               std::string::npos;
    };
    const auto panesLoaded = [&] {
        MainFrame* main = Main();
        return EndsWith(main->topPane->CurrentUrl(), "gora_plik.htm") &&
               EndsWith(main->bottomPane->CurrentUrl(), "dol_plik.htm") &&
               !main->topPane->IsLoading() && !main->bottomPane->IsLoading();
    };
    // Main() is checked first: the && stops there, because the other checks dereference it. The
    // wait gives up after 20000 ms.
    const bool done = RunEventsUntil(
        [&] {
            return Main() != nullptr && !Channels().refreshing && pageHasHeadlines() &&
                   panesLoaded() && TopPaneShowsHeadlines(Main());
        },
        20000);
    // Each condition is reported separately, and a screenshot is saved, but only while a main
    // frame exists to read them from.
    if (!done && Main() != nullptr) {
        ADD_FAILURE() << "refreshing " << Channels().refreshing << ", page " << pageHasHeadlines()
                      << ", panes " << panesLoaded() << ", shown " << TopPaneShowsHeadlines(Main())
                      << ", top pane at " << Main()->topPane->CurrentUrl();
        SaveScreenshot(Main(), "headlines-missing");
    }
    return done;
}

void RunningProgram::Stop() {
    if (!running) {
        return;
    }
    // Cleared before shut-down, so the destructor's Stop after an explicit Stop returns early.
    running = false;
    static_cast<TickerApp&>(App()).OnExit();
    RunEventsUntil([] { return wxTopLevelWindows.empty(); });
    CloseAppConfig();
}

bool RunningProgram::FollowLink(const std::string& url) {
    MainFrame* main = Main();
    bool cancel = false;
    // Calls the main window's navigation hook directly, as the top pane would.
    main->OnBeforeNavigate(*main->topPane, url, cancel);
    bool settled = false;
    // Queued after whatever the hook queued, so once `settled` turns true those earlier calls have
    // run too.
    main->CallAfter([&] { settled = true; });
    EXPECT_TRUE(RunEventsUntil([&] { return settled; }));
    return cancel;
}

BrolavekApp& RunningProgram::App() const {
    return TheApp();
}

ChannelList& RunningProgram::Channels() const {
    return App().channelList;
}

MainFrame* RunningProgram::Main() const {
    return App().GetMainFrame();
}

std::string RunningProgram::OpenedUrls() const {
    return opener.Opened();
}

std::string RunningProgram::PagePath(const std::string& name) const {
    return FilesDir + name;
}
