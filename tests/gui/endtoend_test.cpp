// The whole program as a user gets it: the real binary, started as a user starts it, in one
// fresh home against the test portal, with a system tray on the display. The tests are the
// stages of one session and run in order; each saves a screenshot of what it checked.

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/uiaction.h>

#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/ProgramWindows.h"
#include "tests/gui/support/RunningProgram.h"
#include "tests/gui/support/SystemTray.h"
#include "tests/gui/support/Typing.h"
#include "tests/support/FeedText.h"

namespace {

constexpr int kStartTimeoutMs = 20000;
constexpr int kPortalTimeoutMs = 20000;

// The items of the tray menu, in their order.
enum TrayItem { SHOW_BAR, SHOW_MAIN, REFRESH, QUIT };

// Rows and columns of a picture.
struct Band {
    int from, to;
    int Middle() const { return (from + to) / 2; }
};

bool IsDark(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 300;
}

// The bands of rows that hold dark pixels (lines of text), a few pixels in from the edges.
std::vector<Band> TextRows(const wxImage& image) {
    std::vector<Band> rows;
    const int margin = 4;
    bool inText = false;
    for (int y = margin; y < image.GetHeight() - margin; ++y) {
        bool dark = false;
        for (int x = margin; x < image.GetWidth() - margin && !dark; ++x) {
            dark = IsDark(image, x, y);
        }
        if (dark && !inText) {
            rows.push_back({y, y});
        }
        if (dark) {
            rows.back().to = y;
        }
        inText = dark;
    }
    return rows;
}

bool IsRed(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) > 120 && image.GetGreen(x, y) < 80 && image.GetBlue(x, y) < 80;
}

// The bands of rows that hold red pixels, and the columns from the first red pixel of a
// band to its last.
struct RedRow {
    Band rows;
    Band columns;
};

std::vector<RedRow> RedRows(const wxImage& image) {
    std::vector<RedRow> found;
    bool inRed = false;
    for (int y = 0; y < image.GetHeight(); ++y) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (IsRed(image, x, y)) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        const bool red = first >= 0;
        if (red && !inRed) {
            found.push_back({{y, y}, {first, last}});
        }
        if (red) {
            RedRow& row = found.back();
            row.rows.to = y;
            row.columns = {std::min(row.columns.from, first), std::max(row.columns.to, last)};
        }
        inRed = red;
    }
    return found;
}

// The address field of the settings' first page shows its hint as the longest red line of
// text; the red label under it is its "Dodaj" button.
bool FindAddressField(const wxImage& page, RedRow& field, RedRow& button) {
    const std::vector<RedRow> rows = RedRows(page);
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        const Band& columns = rows[i].columns;
        if (columns.to - columns.from > 150 && rows[i].rows.to - rows[i].rows.from < 20) {
            field = rows[i];
            button = rows[i + 1];
            return button.columns.to - button.columns.from < 80;
        }
    }
    return false;
}

// A ticked check box is filled with the theme's blue.
int CountBluish(const wxImage& image) {
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            count += image.GetBlue(x, y) > 180 && image.GetRed(x, y) < 120 &&
                     image.GetGreen(x, y) > 80 && image.GetGreen(x, y) < 180;
        }
    }
    return count;
}

int CountColour(const wxImage& image, const wxColour& colour) {
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            count += image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                     image.GetBlue(x, y) == colour.Blue();
        }
    }
    return count;
}

// The headlines' own blue, which the pages use for nothing else above the tabs.
const wxColour kHeadlineBlue(11, 61, 145);

// Whether the picture of the top pane shows headlines of a user's channel: headlines, but
// not the rule that the leading channels' pages draw under their first one.
bool ShowsUserChannel(const wxImage& topPane) {
    return CountColour(topPane, kHeadlineBlue) > 100 && !ShowsHeadlineRule(topPane);
}

bool FileHas(const std::string& path, const std::string& text) {
    return ReadFileText(path).find(text) != std::string::npos;
}

// The session the stages share: one home, one portal, one tray, the program's process.
struct Session {
    SystemTray tray;
    RunningProgram environment;
    std::unique_ptr<ProgramProcess> program;
    Window main = 0;

    std::string Pages() const { return environment.home.DefaultCacheRoot() + "pliki/"; }
    std::string Config() const { return ReadFileText(environment.home.ConfigFile()); }
    std::string UserFeedUrl() const { return environment.portal.Url("/rss/kultura.xml"); }

    bool Start() {
        program = std::make_unique<ProgramProcess>();
        main = 0;
        return program->Start(BROLAVEK_PROGRAM) &&
               RunEventsUntil([&] { return (main = FindWindow(program->pid, "Brolavek")) != 0; },
                              kStartTimeoutMs);
    }
    bool Running() const { return program != nullptr && program->Running() && main != 0; }
    wxRect MainRect() const { return WindowRect(main); }

    // The program's icon in the tray.
    wxRect TrayIcon() const {
        const std::vector<ShownWindow> embedded = EmbeddedWindows(program->pid);
        return embedded.empty() ? wxRect() : embedded.front().rect;
    }

    // The shown pop-up menu of the program; 0 when none.
    Window ShownMenu() const {
        for (const ShownWindow& window : ShownWindows(program->pid)) {
            for (const std::string& type : WindowAtomNames(window.id, "_NET_WM_WINDOW_TYPE")) {
                if (type == "_NET_WM_WINDOW_TYPE_POPUP_MENU") {
                    return window.id;
                }
            }
        }
        return 0;
    }

    // Opens the tray menu with a right click on the icon and clicks the item.
    bool UseTrayMenu(TrayItem item, const std::string& screenshot = "") {
        const wxRect icon = TrayIcon();
        if (icon.IsEmpty() || !MoveMouseTo(icon.GetPosition() + icon.GetSize() / 2) ||
            !wxUIActionSimulator().MouseClick(wxMOUSE_BTN_RIGHT)) {
            ADD_FAILURE() << "no tray icon to click";
            return false;
        }
        Window menu = 0;
        std::vector<Band> rows;
        const bool drawn = RunEventsUntil([&] {
            menu = ShownMenu();
            rows = menu != 0 ? TextRows(CaptureScreen(WindowRect(menu))) : std::vector<Band>();
            return rows.size() == 4;
        });
        if (!drawn) {
            ADD_FAILURE() << "the tray menu did not show its four items: " << rows.size();
            return false;
        }
        const wxRect rect = WindowRect(menu);
        if (!screenshot.empty()) {
            SaveScreenshot(rect, screenshot);
        }
        return ClickAt(wxPoint(rect.x + rect.width / 2, rect.y + rows[item].Middle())) &&
               RunEventsUntil([&] { return ShownMenu() == 0; });
    }

    // A button of the main window's title bar, counted from the right (1 = close).
    wxPoint TitleButton(int fromRight) const {
        const wxRect window = MainRect();
        return wxPoint(window.GetRight() - 1 - 17 * fromRight + 8, window.y + 1 + 2 + 7);
    }
    wxPoint Logo() const { return MainRect().GetPosition() + wxSize(1 + 40, 1 + 9); }

    // The news view's panes: the bottom panel is the banner's 60 pixels and the 26 of the
    // tab strip high, 10 above the window's lower edge; each page starts 2 pixels before
    // its panel.
    wxRect TopPane() const {
        const wxRect window = MainRect();
        return wxRect(window.x + 1, window.y + 19, window.width - 2, window.height - 29 - 86);
    }
    wxPoint BottomPageOrigin() const {
        const wxRect window = MainRect();
        return wxPoint(window.x - 1, window.GetBottom() + 1 - 10 - 86 - 2);
    }
    // The channel tabs, left to right: they stand 4 pixels below the page's top, 20 high,
    // on the strip's own colour.
    std::vector<Band> Tabs() const {
        const wxPoint page = BottomPageOrigin();
        const wxImage row = CaptureScreen(wxRect(page.x + 2, page.y + 6, MainRect().width - 2, 1));
        std::vector<Band> tabs;
        bool inTab = false;
        for (int x = 0; x < row.GetWidth(); ++x) {
            const bool strip =
                row.GetRed(x, 0) == 238 && row.GetGreen(x, 0) == 242 && row.GetBlue(x, 0) == 249;
            if (!strip && !inTab) {
                tabs.push_back({page.x + 2 + x, page.x + 2 + x});
            }
            if (!strip) {
                tabs.back().to = page.x + 2 + x;
            }
            inTab = !strip;
        }
        return tabs;
    }
    bool TabSelected(const Band& tab) const {
        const wxImage row = CaptureScreen(wxRect(tab.Middle(), BottomPageOrigin().y + 6, 1, 1));
        return row.GetRed(0, 0) == 11 && row.GetGreen(0, 0) == 61 && row.GetBlue(0, 0) == 145;
    }
};

Session* session = nullptr;

class EndToEnd : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Simulated input scales its points by a realized top-level window of the test: it
        // has one, never shown.
        inputScale = new wxFrame(nullptr, wxID_ANY, "scale");
        gtk_widget_realize(inputScale->GetHandle());
        session = new Session;
        TestPortal& portal = session->environment.portal;
        portal.Serve("/pub/exe/kansetup.cnf",
                     "[Wiadomosci]\nNAZWA=Polecane\nILE=1\n[Wiadomosci/K1]\nKANAL=Sport\nURL=" +
                         portal.Url("/pub/rss/sport.xml") + "\n");
        portal.Serve("/rss/kultura.xml", SimpleFeed("Kultura", "http://example.org/kultura/", 4));
    }
    static void TearDownTestSuite() {
        delete session;
        session = nullptr;
        DestroyAndWait(inputScale);
    }
    static inline wxFrame* inputScale = nullptr;

    // The tray's menu and icon are part of several stages.
    void SetUp() override {
        ASSERT_TRUE(session->tray.Started()) << "no system tray on the display";
    }
    // Every stage after the first needs the program that the earlier ones left running.
    static bool RequireRunning() {
        if (!session->Running()) {
            ADD_FAILURE() << "the program is not running: an earlier stage failed";
            return false;
        }
        return true;
    }
};

TEST_F(EndToEnd, FirstStartCreatesItsFilesAndShowsTheNews) {
    Session& s = *session;
    const std::string root = s.environment.home.DefaultCacheRoot();
    ASSERT_FALSE(std::filesystem::exists(s.environment.home.ConfigFile()));
    ASSERT_FALSE(std::filesystem::exists(root));

    ASSERT_TRUE(s.Start()) << "no main window";
    EXPECT_TRUE(std::filesystem::is_directory(root + "pliki"));
    EXPECT_TRUE(std::filesystem::is_directory(root + "style"));
    EXPECT_TRUE(std::filesystem::exists(root + "style/def.css"));
    EXPECT_NE(s.Config().find("autostart=1"), std::string::npos) << s.Config();
    // A first start: the smallest window at the default place.
    EXPECT_TRUE(RunEventsUntil([&] { return s.MainRect() == wxRect(10, 100, 310, 428); }))
        << "main window at " << s.MainRect().x << "," << s.MainRect().y << " " << s.MainRect().width
        << "x" << s.MainRect().height;

    // The first refresh cycle fetches the feeds and ends by building the pages: the top page
    // with the leading news, the bottom page with the portal's banner.
    TestPortal& portal = s.environment.portal;
    EXPECT_TRUE(RunEventsUntil(
        [&] {
            return portal.Hits("/pub/rss/topnews.xml") > 0 &&
                   portal.Hits("/pub/rss/alert.xml") > 0 &&
                   FileHas(s.Pages() + "gora_plik.htm", "example.org/czolowka/0") &&
                   FileHas(s.Pages() + "dol_plik.htm", "#c8102e");
        },
        kPortalTimeoutMs))
        << "feeds fetched " << portal.Hits("/pub/rss/topnews.xml");
    // The news on the screen: the rule under the leading headline runs across the top pane.
    const wxRect window = s.MainRect();
    const wxRect topPane(window.x + 1, window.y + 19, window.width - 2, window.height - 29 - 86);
    EXPECT_TRUE(RunEventsUntil([&] { return ShowsHeadlineRule(CaptureScreen(topPane)); }));
    SaveScreenshot(window, "endtoend-1-first-start");
}

TEST_F(EndToEnd, NewAlertItemOpensThePopUpNotice) {
    ASSERT_TRUE(RequireRunning());
    Session& s = *session;
    ASSERT_EQ(FindWindow(s.program->pid, "OknoPowiadomienia"), 0u) << "a notice before any alert";
    s.environment.portal.Serve("/pub/rss/alert.xml",
                               SimpleFeed("Pilne", "http://example.org/pilne/", 1));
    const int fetched = s.environment.portal.Hits("/pub/rss/alert.xml");

    // The user asks for fresh news from the tray.
    ASSERT_TRUE(s.UseTrayMenu(REFRESH, "endtoend-2-tray-menu"));
    EXPECT_TRUE(
        RunEventsUntil([&] { return s.environment.portal.Hits("/pub/rss/alert.xml") > fetched; }));
    Window notice = 0;
    ASSERT_TRUE(RunEventsUntil(
        [&] { return (notice = FindWindow(s.program->pid, "OknoPowiadomienia")) != 0; },
        kPortalTimeoutMs))
        << "no pop-up notice";
    // It grows to its full size in the screen's lower right corner.
    EXPECT_TRUE(RunEventsUntil([&] { return WindowRect(notice).GetSize() == wxSize(160, 92); }));
    const wxRect rect = WindowRect(notice);
    EXPECT_GT(rect.x, 1024 / 2);
    EXPECT_GT(rect.y, 768 / 2);
    SaveScreenshot(rect, "endtoend-2-alert");
}

TEST_F(EndToEnd, TickerBarShowsTheHeadlines) {
    ASSERT_TRUE(RequireRunning());
    Session& s = *session;
    // The title bar's "pokaż pasek" hands over from the main window to the bar.
    ASSERT_TRUE(ClickAt(s.TitleButton(2)));
    Window bar = 0;
    ASSERT_TRUE(RunEventsUntil([&] {
        for (const ShownWindow& window : ShownWindows(s.program->pid)) {
            if (window.title == "Brolavek" && window.id != s.main) {
                bar = window.id;
            }
        }
        return bar != 0;
    })) << "no ticker bar";
    EXPECT_TRUE(RunEventsUntil([&] { return FindWindow(s.program->pid, "Brolavek") == bar; }))
        << "the main window stays";
    // The floating bar, with the first headline of the news, new and therefore in red.
    const wxRect rect = WindowRect(bar);
    EXPECT_EQ(rect.height, 20);
    EXPECT_GE(rect.width, 330);
    EXPECT_TRUE(RunEventsUntil([&] { return CountColour(CaptureScreen(rect), *wxRED) > 20; }))
        << "no new headline in the bar";
    SaveScreenshot(rect, "endtoend-3-ticker-bar");

    // A click on the tray icon brings the main window back and puts the bar away.
    const wxRect icon = s.TrayIcon();
    ASSERT_TRUE(ClickAt(icon.GetPosition() + icon.GetSize() / 2));
    EXPECT_TRUE(RunEventsUntil([&] { return FindWindow(s.program->pid, "Brolavek") == s.main; }));
    EXPECT_TRUE(RunEventsUntil([&] {
        const std::vector<ShownWindow> shown = ShownWindows(s.program->pid);
        return std::none_of(shown.begin(), shown.end(),
                            [&](const ShownWindow& window) { return window.id == bar; });
    }));
}

TEST_F(EndToEnd, SettingsAddAUserSourceWhoseTabSelectsIt) {
    ASSERT_TRUE(RequireRunning());
    Session& s = *session;
    const std::string url = s.UserFeedUrl();
    ASSERT_EQ(s.Config().find(url), std::string::npos);

    // The title bar's "opcje" opens the settings on the page that adds sources. Its address
    // field shows its hint in red, and the "Dodaj" button under it a red label.
    ASSERT_TRUE(ClickAt(s.TitleButton(3)));
    const int below = 60;  // under the title bar and the notebook's tabs
    RedRow field{};
    RedRow button{};
    ASSERT_TRUE(RunEventsUntil([&] {
        const wxRect window = s.MainRect();
        const wxImage shot = CaptureScreen(window);
        return FindAddressField(
            shot.GetSubImage(wxRect(0, below, window.width, window.height - below)), field, button);
    })) << "no address field with the \"Dodaj\" button";
    SaveScreenshot(s.MainRect(), "endtoend-4-settings");
    const wxRect window = s.MainRect();

    ASSERT_TRUE(ClickAt(window.GetPosition() + wxSize(100, below + field.rows.Middle())));
    ASSERT_TRUE(PressKey('a', wxMOD_CONTROL));
    for (char c : url) {
        ASSERT_TRUE(TypeChar(c));
    }
    ASSERT_TRUE(ClickAt(window.GetPosition() +
                        wxSize(button.columns.Middle(), below + button.rows.Middle())));
    // The feed is tested, stored and offered among the user's own sources.
    EXPECT_TRUE(
        RunEventsUntil([&] { return s.Config().find(url) != std::string::npos; }, kPortalTimeoutMs))
        << s.Config();
    EXPECT_GT(s.environment.portal.Hits("/rss/kultura.xml"), 0);
    // The view comes again with the feed among the user's own sources below the address
    // field, a heading and a ticked box; above it the offered feed that the program follows
    // already is ticked as well.
    const int ownTop = below + button.rows.to + 15;
    EXPECT_TRUE(RunEventsUntil([&] {
        const wxImage shot = CaptureScreen(s.MainRect());
        const wxImage own =
            shot.GetSubImage(wxRect(0, ownTop, shot.GetWidth(), shot.GetHeight() - ownTop - 30));
        const wxImage offered =
            shot.GetSubImage(wxRect(0, below, shot.GetWidth(), field.rows.from));
        return TextRows(own).size() >= 2 && CountBluish(own) > 20 && CountBluish(offered) > 20;
    })) << "the user's sources are not shown";
    SaveScreenshot(s.MainRect(), "endtoend-4-source-added");

    // Back to the news: the logo. The new channel has the third tab, after the news and the
    // sport; a click on it shows its headlines.
    ASSERT_TRUE(ClickAt(s.Logo()));
    std::vector<Band> tabs;
    ASSERT_TRUE(RunEventsUntil([&] { return (tabs = s.Tabs()).size() == 3; }))
        << tabs.size() << " tabs";
    EXPECT_FALSE(s.TabSelected(tabs[2]));
    ASSERT_TRUE(ClickAt(wxPoint(tabs[2].Middle(), s.BottomPageOrigin().y + 14)));
    EXPECT_TRUE(RunEventsUntil([&] {
        return FileHas(s.Pages() + "gora_plik.htm", "example.org/kultura/0") &&
               s.TabSelected(tabs[2]) && ShowsUserChannel(CaptureScreen(s.TopPane()));
    })) << "the channel's headlines are not shown";
    SaveScreenshot(s.MainRect(), "endtoend-4-channel-selected");
}

TEST_F(EndToEnd, SecondStartIsRefusedWithAMessage) {
    ASSERT_TRUE(RequireRunning());
    Session& s = *session;
    const std::string config = s.Config();
    ProgramProcess second;
    ASSERT_TRUE(second.Start(BROLAVEK_PROGRAM));
    std::vector<ShownWindow> shown;
    ASSERT_TRUE(RunEventsUntil([&] { return !(shown = ShownWindows(second.pid)).empty(); },
                               kStartTimeoutMs))
        << "the second start shows nothing";
    ASSERT_EQ(shown.size(), 1u);
    // The refusal is an error box of the program's, titled in Polish.
    EXPECT_EQ(shown[0].title, "Brolavek – błąd");
    RunEventsFor(300);
    SaveScreenshot(shown[0].rect, "endtoend-5-second-start");

    AskToClose(shown[0].id);
    ASSERT_TRUE(second.WaitForEnd()) << "the second start goes on after its message";
    EXPECT_TRUE(s.Running());
    EXPECT_EQ(FindWindow(s.program->pid, "Brolavek"), s.main);
    EXPECT_EQ(s.Config(), config);
}

TEST_F(EndToEnd, TrayMenuQuitEndsTheProgramAndStoresItsState) {
    ASSERT_TRUE(RequireRunning());
    Session& s = *session;
    ASSERT_TRUE(s.UseTrayMenu(QUIT, "endtoend-6-tray-menu"));
    ASSERT_TRUE(s.program->WaitForEnd()) << "still running";
    EXPECT_EQ(s.program->exitCode, 0);
    const std::string config = s.Config();
    EXPECT_NE(config.find("oknostart=5"), std::string::npos) << config;
    EXPECT_NE(config.find(s.UserFeedUrl()), std::string::npos) << config;
    SaveScreenshot(wxRect(0, 0, 1024, 768), "endtoend-6-after-quit");
}

TEST_F(EndToEnd, RestartRestoresTheChannelsAndTheSelectedOne) {
    Session& s = *session;
    ASSERT_FALSE(s.Running()) << "the program of the earlier stages still runs";
    ASSERT_TRUE(s.Start()) << "no main window";
    EXPECT_TRUE(RunEventsUntil([&] {
        return FileHas(s.Pages() + "gora_plik.htm", "example.org/kultura/0") &&
               ShowsUserChannel(CaptureScreen(s.TopPane()));
    })) << "the user's channel is not shown";
    std::vector<Band> tabs;
    EXPECT_TRUE(RunEventsUntil([&] {
        return (tabs = s.Tabs()).size() == 3 && s.TabSelected(tabs[2]);
    })) << tabs.size()
        << " tabs";
    SaveScreenshot(s.MainRect(), "endtoend-7-restart");

    AskToClose(s.main);
    ASSERT_TRUE(s.program->WaitForEnd());
    EXPECT_EQ(s.program->exitCode, 0);
}

}  // namespace
