#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <dirent.h>
#include <unistd.h>

#include <webkit2/webkit2.h>
#include <wx/frame.h>

#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/PaneRefusals.h"
#include "tests/support/TestHome.h"
#include "ui/BrowserPane.h"
#include "ui/Ids.h"

namespace {

struct RecordingOwner : BrowserPaneOwner {
    void OnBeforeNavigate(BrowserPane&, const wxString& url, bool& cancel) override {
        before.push_back(url.ToStdString());
        cancel = url.Contains(cancelWhenContains) && !cancelWhenContains.empty();
    }
    void OnNavigateComplete(BrowserPane&, const wxString& url) override {
        complete.push_back(url.ToStdString());
    }
    bool Heard(const std::vector<std::string>& list, const std::string& url) const {
        for (const std::string& u : list) {
            if (u == url) {
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> before, complete;
    wxString cancelWhenContains;
};

class BrowserPaneTest : public testing::Test {
  protected:
    void SetUp() override {
        frame = NewPaneFrame("test", wxPoint(50, 50), wxSize(500, 300));
        pane = new BrowserPane(frame, &owner, wxPoint(0, 0), frame->GetClientSize());
        ASSERT_TRUE(ShowAndWait(frame));
    }
    void TearDown() override {
        if (frame != nullptr) {
            pane->SetOwner(nullptr);
            DestroyAndWait(frame);
        }
    }

    // A window for panes, undecorated as the program's windows are: a window manager's
    // title bar would take its height from the client area, and may do so only after the
    // window is shown (mutter), when the panes have already been sized to fill it.
    static TestFrame* NewPaneFrame(const wxString& title, const wxPoint& at, const wxSize& size) {
        return new TestFrame(title, at, size, wxBORDER_NONE);
    }
    // Writes a page into the test home and returns its URL.
    std::string Page(const std::string& name, const std::string& html) {
        std::string path = home.Path() + "/" + name;
        WriteFileText(path, html);
        return "file://" + path;
    }
    // Loads a page and waits until it shows with its title.
    bool LoadAndWait(const std::string& url, const wxString& title) {
        pane->LoadUrl(url);
        return RunEventsUntil([&] {
            return owner.Heard(owner.complete, url) && !pane->IsLoading() &&
                   pane->CurrentTitle() == title;
        });
    }
    // Whether the pane's middle shows the red of ShowRedPage().
    bool ShowsRed() {
        const wxPoint inside(pane->GetSize().x / 2, pane->GetSize().y / 2);
        const wxImage shot = CaptureWindow(pane);
        return shot.IsOk() && shot.GetRed(inside.x, inside.y) == 0xC0 &&
               shot.GetGreen(inside.x, inside.y) == 0;
    }
    // Loads a page filled with red and waits until it is drawn; returns its URL.
    std::string ShowRedPage() {
        const std::string url = Page("a.htm",
                                     "<html><head><title>czerwona</title></head>"
                                     "<body style='background:#c00000'></body></html>");
        EXPECT_TRUE(LoadAndWait(url, "czerwona") && RunEventsUntil([&] { return ShowsRed(); }));
        return url;
    }
    wxPoint PaneCentre() const {
        return pane->GetScreenRect().GetPosition() + wxSize(pane->GetSize().x / 2, 40);
    }

    TestHome home;
    RecordingOwner owner;
    wxFrame* frame = nullptr;
    BrowserPane* pane = nullptr;
};

std::string FullPageLink(const std::string& href, const std::string& extra = "") {
    return "<html><head><title>linki</title></head><body style='margin:0'>"
           "<a href='" +
           href + "' " + extra +
           " style='display:block;height:200px;background:#036'>link</a></body></html>";
}

// The processes below this one whose name starts with `name`: the browser's helpers.
std::vector<int> ProcessesBelow(const std::string& name) {
    std::map<int, int> parentOf;
    std::map<int, std::string> nameOf;
    DIR* proc = opendir("/proc");
    while (dirent* entry = readdir(proc)) {
        const int pid = std::atoi(entry->d_name);
        if (pid <= 0) {
            continue;
        }
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const size_t open = text.find('('), close = text.rfind(')');
        if (open == std::string::npos || close == std::string::npos) {
            continue;
        }
        nameOf[pid] = text.substr(open + 1, close - open - 1);
        parentOf[pid] = std::atoi(text.c_str() + close + 4);  // ") S <ppid>"
    }
    closedir(proc);
    std::vector<int> found;
    for (const auto& [pid, processName] : nameOf) {
        int up = parentOf[pid];
        while (up > 1 && up != getpid()) {
            up = parentOf.count(up) != 0 ? parentOf[up] : 0;
        }
        if (up == getpid() && processName.rfind(name, 0) == 0) {
            found.push_back(pid);
        }
    }
    return found;
}

int CountProcessesBelow(const std::string& name) {
    return static_cast<int>(ProcessesBelow(name).size());
}

const wxColour kBlockGreen(0, 0xC0, 0);

// Whether the pane shows its block to its last device pixels: a page drawn at the scale of
// its window covers the pane, one drawn unscaled only a part of it.
bool CoveredByTheBlock(BrowserPane* pane) {
    const wxImage shot = CaptureWindow(pane);
    return ShowsColourAt(shot, wxPoint(1, 1), kBlockGreen) &&
           ShowsColourAt(shot, wxPoint(shot.GetWidth() - 2, shot.GetHeight() - 2), kBlockGreen);
}

// Holds on an unscaled desktop and on a scaled one alike. Every pane shows the browser's
// page at its window's scale: the first one, a second one in the same window (as the main
// window's bottom pane), and one in a window shown only after its page has loaded (as the
// pop-up notice's).
TEST_F(BrowserPaneTest, EveryPaneDrawsItsPageAtItsWindowsScale) {
    const wxSize client = frame->GetClientSize();
    pane->SetSize(0, 0, client.x, client.y / 2);
    auto* second =
        new BrowserPane(frame, &owner, wxPoint(0, client.y / 2), wxSize(client.x, client.y / 2));
    auto* later = NewPaneFrame("później", wxPoint(600, 50), wxSize(300, 200));
    auto* laterPane = new BrowserPane(later, &owner, wxPoint(0, 0), later->GetClientSize());
    const struct {
        const char* name;
        BrowserPane* pane;
    } rows[] = {{"first", pane}, {"second", second}, {"shown later", laterPane}};
    for (const auto& row : rows) {
        row.pane->LoadUrl(Page(std::string("blok-") + row.name + ".htm",
                               BlockPage(row.pane->GetClientSize(), kBlockGreen)));
    }
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(RunEventsUntil(
            [&] { return !row.pane->IsLoading() && row.pane->CurrentTitle() == "blok"; }));
    }
    EXPECT_TRUE(ShowAndWait(later));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(RunEventsUntil([&] { return CoveredByTheBlock(row.pane); }));
    }
    SaveScreenshot(frame, "browserpane-scaled");
    laterPane->SetOwner(nullptr);
    DestroyAndWait(later);
    second->SetOwner(nullptr);
}

TEST_F(BrowserPaneTest, PaneHasTheSharedIdentifier) {
    EXPECT_EQ(pane->GetId(), ID_BROWSER_PANE);
    EXPECT_EQ(pane->GetName(), "panel");
}

TEST_F(BrowserPaneTest, LoadsALocalPageAndTellsTheOwner) {
    const std::string url = Page("a.htm",
                                 "<html><head><title>Pierwsza</title></head>"
                                 "<body>tekst</body></html>");
    ASSERT_TRUE(LoadAndWait(url, "Pierwsza"));
    EXPECT_TRUE(owner.Heard(owner.before, url));
    EXPECT_EQ(pane->CurrentUrl().ToStdString(), url);
    EXPECT_EQ(pane->CurrentTitle(), "Pierwsza");
}

TEST_F(BrowserPaneTest, LoadingTheSameFileAgainShowsItsNewContent) {
    const std::string url = Page("a.htm", "<html><head><title>stara</title></head></html>");
    ASSERT_TRUE(LoadAndWait(url, "stara"));
    Page("a.htm", "<html><head><title>nowa</title></head></html>");
    owner.complete.clear();
    EXPECT_TRUE(LoadAndWait(url, "nowa"));
}

TEST_F(BrowserPaneTest, LoadingAgainDoesNotUseAStaleStyleSheet) {
    Page("kolor.css", "body { background: #ff0000; }");
    const std::string url = Page("kolor.htm",
                                 "<html><head><title>kolor</title><link rel='stylesheet' "
                                 "href='kolor.css'></head><body></body></html>");
    const auto centreColour = [&] {
        wxImage shot = CaptureWindow(pane);
        const int x = shot.GetWidth() / 2, y = shot.GetHeight() / 2;
        return wxColour(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y));
    };
    ASSERT_TRUE(LoadAndWait(url, "kolor"));
    ASSERT_TRUE(RunEventsUntil([&] { return centreColour() == wxColour(255, 0, 0); }));

    Page("kolor.css", "body { background: #00ff00; }");
    owner.complete.clear();
    ASSERT_TRUE(LoadAndWait(url, "kolor"));
    EXPECT_TRUE(RunEventsUntil([&] { return centreColour() == wxColour(0, 255, 0); }, 3000));
    SaveScreenshot(frame, "browserpane-restyled");
}

TEST_F(BrowserPaneTest, OwnerCanCancelANavigation) {
    const std::string target = Page("cel.htm", "<html><head><title>cel</title></head></html>");
    const std::string start = Page("start.htm", FullPageLink(target));
    ASSERT_TRUE(LoadAndWait(start, "linki"));

    owner.cancelWhenContains = "cel.htm";
    const PaneRefusals refusals(pane);
    ASSERT_TRUE(ClickAt(PaneCentre()));
    ASSERT_TRUE(refusals.WaitFor(target));
    EXPECT_TRUE(owner.Heard(owner.before, target));

    // Let through, the link's second click loads the page. Had the first one loaded it
    // all the same, the second would have met the target's page, which has no link.
    owner.cancelWhenContains.clear();
    ASSERT_TRUE(ClickAt(PaneCentre()));
    EXPECT_TRUE(RunEventsUntil([&] { return owner.Heard(owner.complete, target); }));
    EXPECT_EQ(pane->CurrentUrl().ToStdString(), target);
    EXPECT_EQ(refusals.Count(), 1u);
    EXPECT_EQ(std::count(owner.before.begin(), owner.before.end(), target), 2);
    EXPECT_EQ(std::count(owner.complete.begin(), owner.complete.end(), target), 1);
}

TEST_F(BrowserPaneTest, CommandLinksAreNoticedAndNeverNavigated) {
    for (const std::string command : {"wcmd://7/12", "wcnl://3/", "nagl://4/"}) {
        SCOPED_TRACE(command);
        const std::string start = Page("komenda.htm", FullPageLink(command));
        owner.complete.clear();
        ASSERT_TRUE(LoadAndWait(start, "linki"));
        // The owner lets it through; the pane vetoes it all the same.
        const PaneRefusals refusals(pane);
        ASSERT_TRUE(ClickAt(PaneCentre()));
        ASSERT_TRUE(refusals.WaitFor(command));
        EXPECT_TRUE(owner.Heard(owner.before, command));
        // Read once a load let through would have ended: the pane has handled what it was
        // sent and loads nothing.
        ASSERT_TRUE(PendingEventsHandled());
        ASSERT_TRUE(RunEventsUntil([&] { return !pane->IsLoading(); }));
        EXPECT_EQ(pane->CurrentUrl().ToStdString(), start);
        EXPECT_FALSE(owner.Heard(owner.complete, command));
    }
}

TEST_F(BrowserPaneTest, NewWindowLinkIsTheSameNoticeAndOpensInThePane) {
    const std::string target = Page("nowe.htm", "<html><head><title>nowe</title></head></html>");
    const std::string start = Page("start.htm", FullPageLink(target, "target='_blank'"));
    ASSERT_TRUE(LoadAndWait(start, "linki"));

    owner.cancelWhenContains = "nowe.htm";
    const PaneRefusals refusals(pane);
    ASSERT_TRUE(ClickAt(PaneCentre()));
    ASSERT_TRUE(refusals.WaitFor(target));
    EXPECT_TRUE(owner.Heard(owner.before, target));

    // Had the refused click loaded the page all the same, this one would meet the target's
    // page, which has no link, and ask nothing.
    owner.cancelWhenContains.clear();
    owner.before.clear();
    ASSERT_TRUE(ClickAt(PaneCentre()));
    ASSERT_TRUE(RunEventsUntil([&] { return owner.Heard(owner.complete, target); }));
    EXPECT_EQ(refusals.Count(), 1u);
    // The title comes with the page's head, a moment after the navigation.
    EXPECT_TRUE(RunEventsUntil([&] { return pane->CurrentTitle() == "nowe"; }));
    // Asked once, not again for the pane's own load of it.
    EXPECT_EQ(std::count(owner.before.begin(), owner.before.end(), target), 1);
}

TEST_F(BrowserPaneTest, ScriptsDoNotRun) {
    const std::string url =
        Page("skrypt.htm",
             "<html><head><title>bez skryptu</title>"
             "<script>document.title = 'skrypt'; location.href = 'wcmd://1/1';</script></head>"
             "<body onload=\"document.title = 'onload'\">"
             "<img src='brak.gif' onerror=\"location.href = 'nagl://3/'\"></body></html>");
    pane->LoadUrl(url);
    // Every script of this page would have run before its load finished: the inline one
    // as the head is parsed, the image's error handler and the body's load handler before
    // the page's load event, which the browser sends before it tells that the load ended.
    ASSERT_TRUE(
        RunEventsUntil([&] { return owner.Heard(owner.complete, url) && !pane->IsLoading(); }));
    EXPECT_EQ(pane->CurrentTitle(), "bez skryptu");
    EXPECT_EQ(pane->CurrentUrl().ToStdString(), url);
    for (const std::string& heard : owner.before) {
        EXPECT_EQ(BrowserPane::IsCommandUrl(heard), false) << heard;
    }
}

TEST_F(BrowserPaneTest, PanesOfSeveralWindowsShareOneWebProcess) {
    const std::string url = Page("a.htm", "<html><head><title>jeden</title></head></html>");
    ASSERT_TRUE(LoadAndWait(url, "jeden"));
    // A second window with two panes, as the main window has, and a third pane that comes
    // and goes, as the pop-up notice's may.
    auto* other = new TestFrame("drugie", wxPoint(50, 400), wxSize(500, 300));
    std::vector<std::unique_ptr<RecordingOwner>> owners;
    std::vector<BrowserPane*> panes;
    for (int i = 0; i < 3; ++i) {
        owners.push_back(std::make_unique<RecordingOwner>());
        panes.push_back(
            new BrowserPane(other, owners.back().get(), wxPoint(0, i * 100), wxSize(500, 100)));
        panes.back()->LoadUrl(url);
    }
    ASSERT_TRUE(ShowAndWait(other));
    for (BrowserPane* p : panes) {
        ASSERT_TRUE(
            RunEventsUntil([&] { return !p->IsLoading() && p->CurrentTitle() == "jeden"; }));
    }
    EXPECT_EQ(CountProcessesBelow("WebKitWebProces"), 1);

    // A pane made after the first one has gone still joins the others.
    pane->SetOwner(nullptr);
    DestroyAndWait(frame);
    frame = NewPaneFrame("test", wxPoint(50, 50), wxSize(500, 300));
    pane = new BrowserPane(frame, &owner, wxPoint(0, 0), frame->GetClientSize());
    ASSERT_TRUE(ShowAndWait(frame));
    owner.complete.clear();
    ASSERT_TRUE(LoadAndWait(url, "jeden"));
    EXPECT_EQ(CountProcessesBelow("WebKitWebProces"), 1);
    for (BrowserPane* p : panes) {
        p->SetOwner(nullptr);
    }
    DestroyAndWait(other);
}

TEST_F(BrowserPaneTest, PageShowsAgainWhenTheBrowsersProcessDies) {
    const std::string url = ShowRedPage();
    ASSERT_FALSE(HasFailure());
    const std::vector<int> browser = ProcessesBelow("WebKitWebProces");
    ASSERT_EQ(browser.size(), 1u);
    const size_t heard = owner.complete.size();

    ASSERT_EQ(kill(browser[0], SIGKILL), 0);
    // The page comes back in a new process, drawn as before.
    EXPECT_TRUE(RunEventsUntil([&] {
        return owner.complete.size() > heard && !pane->IsLoading() &&
               CountProcessesBelow("WebKitWebProces") == 1;
    }));
    EXPECT_EQ(owner.complete.back(), url);
    EXPECT_NE(ProcessesBelow("WebKitWebProces"), browser);
    EXPECT_TRUE(RunEventsUntil([&] { return ShowsRed(); }));
}

// Pages are painted by the processor: showing one must not open the browser's graphics
// display in the program's own process, whose driver (libEGL_<vendor>) costs about 10 MiB of
// private memory in software. The toolkit's own look-up of visuals (GLX) is not the panes'.
TEST_F(BrowserPaneTest, ShowingAPageLoadsNoGraphicsDriverIntoTheProgram) {
    ShowRedPage();
    ASSERT_FALSE(HasFailure());
    std::ifstream maps("/proc/self/maps");
    ASSERT_TRUE(maps.is_open());
    std::string line;
    int mappings = 0;
    while (std::getline(maps, line)) {
        ++mappings;
        EXPECT_EQ(line.find("/libEGL_"), std::string::npos) << line;
    }
    EXPECT_GT(mappings, 0);
}

TEST_F(BrowserPaneTest, BusyFromTheLoadRequestUntilThePageHasLoaded) {
    const std::string url = Page("a.htm", "<html><head><title>raz</title></head></html>");
    ASSERT_TRUE(LoadAndWait(url, "raz"));
    ASSERT_TRUE(RunEventsUntil([&] { return !pane->IsLoading(); }));
    // The same page again: only the busy state tells the new load from the old one.
    pane->LoadUrl(url);
    EXPECT_TRUE(pane->IsLoading());
    EXPECT_TRUE(RunEventsUntil([&] { return !pane->IsLoading(); }));

    // A load the owner cancels leaves the pane idle on its page.
    owner.cancelWhenContains = "inna.htm";
    const std::string other = Page("inna.htm", "<html><head><title>inna</title></head></html>");
    pane->LoadUrl(other);
    EXPECT_TRUE(RunEventsUntil([&] { return !pane->IsLoading(); }));
    EXPECT_EQ(pane->CurrentUrl().ToStdString(), url);
}

TEST_F(BrowserPaneTest, TellsItsWindowsWhenAPageHasFinishedLoading) {
    std::vector<std::string> loaded;
    frame->Bind(EVT_PANE_LOADED, [&](wxCommandEvent& event) {
        EXPECT_EQ(event.GetEventObject(), pane);
        loaded.push_back(event.GetString().ToStdString());
    });
    const std::string url = Page("a.htm", "<html><head><title>raz</title></head></html>");
    pane->LoadUrl(url);
    ASSERT_TRUE(RunEventsUntil([&] { return !loaded.empty() && loaded.back() == url; }));
    // Finished: the pane is no longer busy, and it shows that page (whose title the browser
    // may tell a moment after it told of the end of the load).
    EXPECT_FALSE(pane->IsLoading());
    EXPECT_TRUE(RunEventsUntil([&] { return pane->CurrentTitle() == "raz"; }));
}

// GLib's warnings about its objects, counted while one lives.
class GObjectWarnings {
  public:
    GObjectWarnings()
        : handler(g_log_set_handler(
              "GLib-GObject",
              static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING), Count,
              &count)) {}
    ~GObjectWarnings() { g_log_remove_handler("GLib-GObject", handler); }
    int count = 0;

  private:
    static void Count(const gchar*, GLogLevelFlags, const gchar*, gpointer counter) {
        ++*static_cast<int*>(counter);
    }
    guint handler;
};

TEST_F(BrowserPaneTest, ClosingItsWindowFreesTheBrowserWithoutAWarning) {
    ASSERT_TRUE(LoadAndWait(Page("a.htm", "<html><head><title>raz</title></head></html>"), "raz"));
    ASSERT_EQ(pane->GetChildren().size(), 1u);
    gpointer browser = pane->GetChildren()[0]->GetHandle();
    ASSERT_TRUE(WEBKIT_IS_WEB_VIEW(browser));
    g_object_add_weak_pointer(G_OBJECT(browser), &browser);

    GObjectWarnings warnings;
    pane->SetOwner(nullptr);
    DestroyAndWait(frame);
    frame = nullptr;
    EXPECT_TRUE(RunEventsUntil([&] { return browser == nullptr; }));
    EXPECT_EQ(warnings.count, 0);
}

TEST(BrowserPaneSetup, CompositingIsSwitchedOffUnlessTheUserChoseOtherwise) {
    constexpr int kCount = 3;
    const char* const kNames[kCount] = {"WEBKIT_DISABLE_COMPOSITING_MODE",
                                        "WEBKIT_DISABLE_DMABUF_RENDERER",
                                        "WEBKIT_WEB_RENDER_DEVICE_FILE"};
    std::vector<std::optional<std::string>> saved;
    for (const char* name : kNames) {
        const char* value = getenv(name);
        saved.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    // Each variable as the user set it (null: not set), and as the panes need it then on a
    // desktop of the scale.
    struct Case {
        const char* set[kCount];
        int scale;
        const char* expected[kCount];
    } cases[] = {
        {{nullptr, nullptr, nullptr}, 1, {"1", "1", "none"}},
        {{"1", nullptr, nullptr}, 1, {"1", "1", "none"}},
        // Compositing chosen: its buffers and its device stay as they were.
        {{"0", nullptr, nullptr}, 1, {"0", nullptr, nullptr}},
        {{"0", "1", "/dev/dri/renderD128"}, 1, {"0", "1", "/dev/dri/renderD128"}},
        {{nullptr, "0", "/dev/dri/renderD129"}, 1, {"1", "0", "/dev/dri/renderD129"}},
        // Scaled: the browser finds its device itself, unless the user named one.
        {{nullptr, nullptr, nullptr}, 2, {"1", "1", nullptr}},
        {{nullptr, nullptr, "/dev/dri/renderD128"}, 2, {"1", "1", "/dev/dri/renderD128"}},
        {{"0", nullptr, nullptr}, 2, {"0", nullptr, nullptr}},
    };
    for (const Case& c : cases) {
        std::string trace = "scale " + std::to_string(c.scale) + ": ";
        for (const char* value : c.set) {
            trace += std::string(value != nullptr ? value : "(unset)") + " ";
        }
        SCOPED_TRACE(trace);
        for (int n = 0; n < kCount; ++n) {
            if (c.set[n] != nullptr) {
                setenv(kNames[n], c.set[n], 1);
            } else {
                unsetenv(kNames[n]);
            }
        }
        PrepareBrowserPanes();
        ChooseBrowserGraphicsDevice(c.scale);
        for (int n = 0; n < kCount; ++n) {
            if (c.expected[n] == nullptr) {
                EXPECT_EQ(getenv(kNames[n]), nullptr) << kNames[n];
            } else {
                ASSERT_NE(getenv(kNames[n]), nullptr) << kNames[n];
                EXPECT_STREQ(getenv(kNames[n]), c.expected[n]) << kNames[n];
            }
        }
    }
    for (int n = 0; n < kCount; ++n) {
        if (saved[n]) {
            setenv(kNames[n], saved[n]->c_str(), 1);
        } else {
            unsetenv(kNames[n]);
        }
    }
}

TEST(BrowserPaneCommands, RecognisesTheThreeSchemes) {
    struct Case {
        const char* url;
        bool command;
    } cases[] = {
        {"wcmd://1/5", true},      {"wcnl://2/", true},
        {"nagl://3/", true},       {"WCMD://1/5", true},
        {"http://wcmd://", false}, {"file:///tmp/a.htm", false},
        {"wcmd:/1/", false},       {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BrowserPane::IsCommandUrl(c.url), c.command) << c.url;
    }
}

}  // namespace

// A page file gone when the browser comes to read it (its folder taken away right after it
// was written) brings no error page of the browser's, in English: a pane that shows a page
// keeps it, a blank one shows the program's own notice.
TEST_F(BrowserPaneTest, APageFileThatIsGoneBringsNoErrorPageOfTheBrowsers) {
    const std::string gone = "file://" + home.Path() + "/zniknal/gora_plik.htm";
    pane->LoadUrl(gone);
    ASSERT_TRUE(RunEventsUntil([&] {
        return !pane->IsLoading() && pane->CurrentUrl().StartsWith("data:") &&
               pane->CurrentTitle() == wxString::FromUTF8("Brolavek – brak zapisu");
    })) << pane->CurrentUrl()
        << " " << pane->CurrentTitle();

    const std::string url = Page("a.htm", "<html><head><title>stara</title></head></html>");
    ASSERT_TRUE(LoadAndWait(url, "stara"));
    owner.complete.clear();
    pane->LoadUrl(gone);
    ASSERT_TRUE(RunEventsUntil([&] { return !pane->IsLoading(); }));
    EXPECT_EQ(pane->CurrentUrl().ToStdString(), url);
    EXPECT_EQ(pane->CurrentTitle(), "stara");
    EXPECT_FALSE(owner.Heard(owner.complete, gone));
}
