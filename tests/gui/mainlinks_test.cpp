#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/PaneRefusals.h"
#include "tests/gui/support/RunningProgram.h"
#include "tests/gui/support/SystemTray.h"
#include "ui/TickerBar.h"

wxApp* CreateGuiTestApp() {
    return new ProgramUnderTest;
}

namespace {

// What the link commands change, as one value to compare.
struct State {
    int selected = 0;
    int firstTab = 0;
    int tickerChannel = 0;
    bool freshNews = false;
    int view = 0;
    bool shown = false;
    std::vector<std::string> channels;

    bool operator==(const State& other) const {
        return selected == other.selected && firstTab == other.firstTab &&
               tickerChannel == other.tickerChannel && freshNews == other.freshNews &&
               view == other.view && shown == other.shown && channels == other.channels;
    }
};

std::ostream& operator<<(std::ostream& out, const State& s) {
    out << "selected " << s.selected << ", first tab " << s.firstTab << ", ticker "
        << s.tickerChannel << ", fresh " << s.freshNews << ", view " << s.view << ", shown "
        << s.shown << ", channels";
    for (const std::string& url : s.channels) {
        out << " " << url.substr(url.rfind('/'));
    }
    return out;
}

// The program with two channels of the user's: seven channels in all.
class MainLinksTest : public testing::Test {
  protected:
    void SetUp() override {
        program.AddUserChannel("/piec.xml", "Piąty");
        program.AddUserChannel("/szesc.xml", "Szósty");
        ASSERT_TRUE(program.Start());
        ASSERT_TRUE(program.WaitForHeadlines());
        main = program.Main();
        ASSERT_EQ(program.Channels().Count(), 7);
    }

    State Now() const {
        const ChannelList& list = program.Channels();
        State state;
        state.selected = list.selectedChannel;
        state.firstTab = list.firstTab;
        state.tickerChannel = list.tickerChannel;
        state.freshNews = list.freshNews;
        state.view = main->ViewMode();
        state.shown = main->IsShown();
        for (const ChannelPtr& channel : list.channels) {
            state.channels.push_back(channel->url);
        }
        return state;
    }

    // Puts the window and the list into a known state.
    void Reset(bool settingsView, bool shown) {
        ChannelList& list = program.Channels();
        if (settingsView) {
            program.App().ShowMainFrameSettings();
        } else {
            program.App().ShowMainFrame();
        }
        main->Show(shown);
        list.selectedChannel = 1;
        list.firstTab = 1;
        list.tickerChannel = 2;
        list.freshNews = false;
    }

    std::string Url(int index) const { return program.Channels().At(index)->url; }

    RunningProgram program;
    MainFrame* main = nullptr;
};

struct Case {
    const char* url;
    bool cancelled;
    // Before the link: the settings view, the window shown, and anything else.
    bool settingsView;
    bool shown;
    std::function<void(ChannelList&)> prepare;
    // What the link changes.
    std::function<void(State&)> change;
};

const auto kNothing = [](State&) {};
const auto kAsIs = [](ChannelList&) {};

TEST_F(MainLinksTest, CommandTable) {
    const Case cases[] = {
        // Selection.
        {"wcmd://7/3", true, true, true, kAsIs,
         [](State& s) {
             s.selected = 3;
             s.view = VIEW_NEWS;
         }},
        {"wcmd://7/6", true, false, false, kAsIs, [](State& s) { s.selected = 6; }},
        {"wcmd://7/0", true, false, true, kAsIs, kNothing},
        {"wcmd://7/7", true, false, true, kAsIs, kNothing},
        {"wcmd://9/1", true, false, true, kAsIs, kNothing},
        {"wcmd://7/3/", true, false, true, kAsIs, kNothing},
        {"wcmd://7/", true, false, true, kAsIs, kNothing},
        {"wcmd://5/", true, false, true, kAsIs, kNothing},
        {"WCMD://7/3", false, false, true, kAsIs, kNothing},
        {"wcnl://2/", true, true, true, kAsIs, [](State& s) { s.selected = 2; }},
        {"wcnl://0/", true, false, true, kAsIs, [](State& s) { s.selected = 0; }},
        {"wcnl://5/x", true, false, true, kAsIs, [](State& s) { s.selected = 5; }},
        {"wcnl://7/", true, false, true, kAsIs, kNothing},
        {"wcnl://3", true, false, true, kAsIs, kNothing},
        {"wcnl:///", true, false, true, kAsIs, kNothing},
        // Selecting a built-in leading channel clears the fresh-news flag; others keep it.
        {"wcnl://3/", true, false, true, [](ChannelList& l) { l.freshNews = true; },
         [](State& s) {
             s.selected = 3;
             s.freshNews = false;
         }},
        {"wcnl://6/", true, false, true, [](ChannelList& l) { l.freshNews = true; },
         [](State& s) {
             s.selected = 6;
             s.freshNews = true;
         }},
        // Back to the news.
        {"wcmd://6/0", true, true, false, [](ChannelList& l) { l.freshNews = true; },
         [](State& s) {
             s.view = VIEW_NEWS;
             s.shown = true;
             s.freshNews = false;
         }},
        {"wcmd://6/0", true, true, false,
         [](ChannelList& l) {
             l.freshNews = true;
             l.selectedChannel = 5;
         },
         [](State& s) {
             s.view = VIEW_NEWS;
             s.shown = true;
         }},
        // The tab strip, passing over the alert channel, partners and disabled channels.
        {"wcnl://100/", true, false, true, [](ChannelList& l) { l.firstTab = 6; },
         [](State& s) { s.firstTab = 1; }},
        {"wcnl://100/", true, false, true,
         [](ChannelList& l) {
             l.firstTab = 6;
             l.At(1)->state = CHANNEL_DISABLED;
         },
         [](State& s) { s.firstTab = 3; }},
        {"wcnl://100/", true, false, true, kAsIs, [](State& s) { s.firstTab = 3; }},
        {"wcnl://100/", true, false, true, [](ChannelList& l) { l.firstTab = 3; },
         [](State& s) { s.firstTab = 5; }},
        {"wcnl://200/", true, false, true, kAsIs, [](State& s) { s.firstTab = 6; }},
        {"wcnl://200/", true, false, true, [](ChannelList& l) { l.firstTab = 5; },
         [](State& s) { s.firstTab = 3; }},
        // The views and the window.
        {"wcnl://300/", true, false, false, kAsIs,
         [](State& s) {
             s.view = VIEW_SETTINGS;
             s.shown = true;
         }},
        // Without a tray the window is only minimised.
        {"nagl://2/", true, true, true, kAsIs, [](State& s) { s.view = VIEW_NEWS; }},
        {"nagl://2", true, true, true, kAsIs, kNothing},
        {"nagl://9/", true, false, true, kAsIs, kNothing},
        {"nagl://3/", true, false, true, [](ChannelList& l) { l.selectedChannel = 1; },
         [](State& s) { s.tickerChannel = 1; }},
        // The channel list reloads only in a settings view that has its list.
        {"wcmd://4/0", true, false, true, kAsIs, kNothing},
        // Pages that load in the pane.
        {"file:///tmp/strona.htm", false, false, true, kAsIs, kNothing},
        {"about:blank", false, false, true, kAsIs, kNothing},
        {"ftp://example.org/plik", false, false, true, kAsIs, kNothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Reset(c.settingsView, c.shown);
        // Whatever a case disabled comes back.
        program.Channels().At(1)->state = CHANNEL_MAIN;
        c.prepare(program.Channels());
        State expected = Now();
        c.change(expected);
        EXPECT_EQ(program.FollowLink(c.url), c.cancelled);
        EXPECT_EQ(Now(), expected);
    }
    program.Channels().At(1)->state = CHANNEL_MAIN;
}

TEST_F(MainLinksTest, HideLinkHidesTheWindowIntoTheTray) {
    SystemTray tray;
    ASSERT_TRUE(tray.Started());
    Reset(true, true);
    EXPECT_TRUE(program.FollowLink("nagl://2/"));
    EXPECT_FALSE(main->IsShown());
    EXPECT_EQ(main->ViewMode(), VIEW_NEWS);
}

TEST_F(MainLinksTest, HeadlineLinksShowAndCloseTheTickerBar) {
    BrolavekApp& app = program.App();
    ASSERT_EQ(app.tickerBar, nullptr);
    ChannelList& list = program.Channels();
    // The selected channel as it is: a built-in leading one is not swapped for its partner.
    list.selectedChannel = 1;
    list.tickerItem = 2;
    EXPECT_TRUE(program.FollowLink("nagl://3/"));
    ASSERT_NE(app.tickerBar, nullptr);
    EXPECT_TRUE(RunEventsUntil([&] { return app.tickerBar->IsShown(); }));
    EXPECT_EQ(list.tickerChannel, 1);
    EXPECT_TRUE(main->IsShown());

    EXPECT_TRUE(program.FollowLink("nagl://4/"));
    EXPECT_TRUE(RunEventsUntil([&] { return app.tickerBar == nullptr; }));
    // Closing a bar that is not there does nothing.
    EXPECT_TRUE(program.FollowLink("nagl://4/"));
    EXPECT_EQ(app.tickerBar, nullptr);
    EXPECT_TRUE(main->IsShown());
}

TEST_F(MainLinksTest, SelectionRebuildsBothPanes) {
    std::remove(program.PagePath("gora_plik.htm").c_str());
    std::remove(program.PagePath("dol_plik.htm").c_str());
    ASSERT_TRUE(program.FollowLink("wcnl://3/"));
    EXPECT_NE(ReadFileText(program.PagePath("gora_plik.htm")).find("example.org/sporttop/0"),
              std::string::npos);
    EXPECT_NE(ReadFileText(program.PagePath("dol_plik.htm")).find("wcnl://5/"), std::string::npos);
    EXPECT_TRUE(RunEventsUntil([&] { return !main->topPane->IsLoading(); }));
    EXPECT_EQ(main->topPane->CurrentUrl(), "file://" + program.PagePath("gora_plik.htm"));
}

TEST_F(MainLinksTest, TabStepRebuildsTheBottomPage) {
    std::remove(program.PagePath("dol_plik.htm").c_str());
    ASSERT_TRUE(program.FollowLink("wcnl://100/"));
    const std::string bottom = ReadFileText(program.PagePath("dol_plik.htm"));
    // From the sport channel on: no news tab any more.
    EXPECT_EQ(bottom.find("wcnl://1/"), std::string::npos);
    EXPECT_NE(bottom.find("wcnl://3/"), std::string::npos);
}

TEST_F(MainLinksTest, UserChannelsAreMovedAndRemovedAndSaved) {
    const std::string fifth = Url(5);
    const std::string sixth = Url(6);
    const auto saved = [&] {
        const std::string text = ReadFileText(program.home.ConfigFile());
        const size_t a = text.find(fifth), b = text.find(sixth);
        return a == std::string::npos   ? std::string(b == std::string::npos ? "" : "6")
               : b == std::string::npos ? std::string("5")
               : a < b                  ? std::string("56")
                                        : std::string("65");
    };
    ASSERT_EQ(saved(), "56");
    struct Step {
        const char* url;
        std::vector<std::string> channels;  // the user's channels afterwards
        const char* savedOrder;
    } steps[] = {
        {"wcmd://1/5", {fifth, sixth}, "56"},  // the first cannot move up
        {"wcmd://2/6", {fifth, sixth}, "56"},  // the last cannot move down
        {"wcmd://1/6", {sixth, fifth}, "65"}, {"wcmd://2/5", {fifth, sixth}, "56"},
        {"wcmd://0/2", {fifth, sixth}, "56"},  // a built-in channel stays
        {"wcmd://0/7", {fifth, sixth}, "56"}, {"wcmd://0/5", {sixth}, "6"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.url);
        program.Channels().selectedChannel = 5;
        ASSERT_TRUE(program.FollowLink(step.url));
        std::vector<std::string> users;
        for (int i = 5; i < program.Channels().Count(); ++i) {
            users.push_back(Url(i));
        }
        EXPECT_EQ(users, step.channels);
        EXPECT_EQ(saved(), step.savedOrder);
        // Moving and removing leave the selection's number as it was.
        EXPECT_EQ(program.Channels().selectedChannel, 5);
    }
}

TEST_F(MainLinksTest, WebAndMailLinksOpenInTheUsersBrowser) {
    const std::string page = main->topPane->CurrentUrl().utf8_string();
    for (const char* url : {"http://example.org/artykul?id=1&b=2", "https://example.org/bezpieczny",
                            "mailto:redakcja@example.org?subject=Brolavek"}) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(program.FollowLink(url));
        EXPECT_TRUE(RunEventsUntil([&] {
            return program.OpenedUrls().find(std::string(url) + "\n") != std::string::npos;
        }));
    }
    EXPECT_EQ(main->topPane->CurrentUrl().utf8_string(), page);
    // Nothing else was handed over.
    EXPECT_EQ(program.OpenedUrls(),
              "http://example.org/artykul?id=1&b=2\nhttps://example.org/bezpieczny\n"
              "mailto:redakcja@example.org?subject=Brolavek\n");
}

TEST_F(MainLinksTest, ARealClickOnAWebLinkKeepsThePanesPage) {
    const std::string page = main->topPane->CurrentUrl().utf8_string();
    const wxRect pane = main->topPanel->GetScreenRect();
    const PaneRefusals refusals(main->topPane);
    // The leading headline's title, at the top of the pane.
    ASSERT_TRUE(ClickAt(wxPoint(pane.x + 40, pane.y + 15)));
    EXPECT_TRUE(RunEventsUntil(
        [&] { return program.OpenedUrls().find("http://example.org/czolowka/0\n") == 0; }));
    EXPECT_TRUE(refusals.WaitFor("http://example.org/czolowka/0"));
    EXPECT_EQ(main->topPane->CurrentUrl().utf8_string(), page);
    EXPECT_FALSE(main->topPane->IsLoading());
}

// The tabs of the bottom pane's strip as drawn: the spans of a row through them that are
// not the strip's own background, left to right.
struct Span {
    int left = 0;
    int right = 0;
    bool Holds(int x) const { return x >= left && x <= right; }
};

std::vector<Span> DrawnTabs(const wxImage& shot) {
    // Four pixels into the tabs, below their rounded corners and above their text.
    constexpr int kRow = 6;
    const auto strip = [&](int x) {
        return shot.GetRed(x, kRow) == 0xee && shot.GetGreen(x, kRow) == 0xf2 &&
               shot.GetBlue(x, kRow) == 0xf9;
    };
    std::vector<Span> tabs;
    for (int x = 0; x < shot.GetWidth(); ++x) {
        if (strip(x)) {
            continue;
        }
        Span span{x, x};
        while (span.right + 1 < shot.GetWidth() && !strip(span.right + 1)) {
            ++span.right;
        }
        tabs.push_back(span);
        x = span.right;
    }
    return tabs;
}

// Whether the tab is drawn in the selected tab's colours (its padding holds no text).
bool DrawnSelected(const wxImage& shot, const Span& tab) {
    return shot.GetRed(tab.left + 2, 6) == 0x0b && shot.GetGreen(tab.left + 2, 6) == 0x3d &&
           shot.GetBlue(tab.left + 2, 6) == 0x91;
}

// A full strip: the two built-in tabs and ten of the user's, titles of many widths.
TEST(TabStrip, AClickSelectsTheTabUnderThePointerAndItStaysThere) {
    RunningProgram program;
    const char* titles[] = {"Kraj",    "Świat", "Gospodarka", "Kultura", "Nauka",
                            "Zdrowie", "Moto",  "Technika",   "Podróże", "Pogoda"};
    for (int i = 0; i < 10; ++i) {
        program.AddUserChannel("/kanal" + std::to_string(i) + ".xml", titles[i]);
    }
    program.PlaceMainWindow(wxRect(10, 100, 640, 480));
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(program.WaitForHeadlines());
    MainFrame* main = program.Main();
    ASSERT_EQ(program.Channels().Count(), MAX_CHANNELS);
    // The news and sport tabs, then every user channel in order.
    std::vector<int> strip = {1, 3};
    for (int i = FIRST_USER_CHANNEL; i < MAX_CHANNELS; ++i) {
        strip.push_back(i);
    }
    const wxRect panel = main->bottomPanel->GetScreenRect();
    ASSERT_EQ(DrawnTabs(CaptureWindow(main->bottomPanel)).size(), strip.size());

    // Each tab near its left edge, then near its right edge: whatever was selected before,
    // to the left or to the right.
    for (int edge = 0; edge < 2; ++edge) {
        for (size_t k = 0; k < strip.size(); ++k) {
            // The page the last click asked for has loaded: a click on a page on its way
            // out may go nowhere, in any browser.
            ASSERT_TRUE(RunEventsUntil([&] { return !main->bottomPane->IsLoading(); }));
            const std::vector<Span> tabs = DrawnTabs(CaptureWindow(main->bottomPanel));
            ASSERT_EQ(tabs.size(), strip.size());
            const int x = edge == 0 ? tabs[k].left + 2 : tabs[k].right - 2;
            SCOPED_TRACE("tab " + std::to_string(k) + " at x " + std::to_string(x));
            program.Channels().selectedChannel = 0;
            ASSERT_TRUE(ClickAt(wxPoint(panel.x + x, panel.y + 10)));
            EXPECT_TRUE(RunEventsUntil([&] { return program.Channels().selectedChannel != 0; }));
            EXPECT_EQ(program.Channels().selectedChannel, strip[k]);
            if (strip[k] < FIRST_USER_CHANNEL) {
                continue;  // the built-in tabs have no selected look
            }
            // Once the strip is drawn again with this tab selected, it is under the pointer.
            wxImage shot;
            std::vector<Span> after;
            const bool drawn = RunEventsUntil([&] {
                shot = CaptureWindow(main->bottomPanel);
                after = DrawnTabs(shot);
                return after.size() == strip.size() && DrawnSelected(shot, after[k]);
            });
            ASSERT_TRUE(drawn);
            EXPECT_TRUE(after[k].Holds(x))
                << "selected tab now at " << after[k].left << ".." << after[k].right;
        }
    }
}

}  // namespace
