/*
 * Drives a floating ticker bar through real input (keys, button clicks, pointer moves and drags)
 * and checks what each does to the headline shown, whether the ticker runs, the stored position
 * and the app state the bar writes to. The fixture adds two channels, shows the bar at a fixed
 * rectangle and parks the pointer away from it. Each test then acts through helpers that move
 * focus or the pointer and pump events until a condition holds. Several tests depend on one
 * pairing: a step pauses the ticker, and the pointer leaving the bar starts it again.
 */
#include <gtest/gtest.h>

#include <gdk/gdk.h>
#include <wx/bmpbuttn.h>

#include "app/ConfigKeys.h"
#include "tests/gui/support/TickerBarKit.h"
#include "tests/support/FakeOpener.h"
#include "ui/Ids.h"

namespace {

// The bar over two user channels, floating where nothing stored puts it: (200, 0), half
// the screen wide, 20 high. The pointer starts well away from it.
class TickerBarInputTest : public TickerBarTest {
  protected:
    // Channels are added before MakeBar so the bar is built over them. The pointer is moved away
    // before ShowBar so no test starts with it over the bar. The rectangle assertion pins the
    // geometry that later coordinates rely on, such as the drag limits of 1024 minus 512 and 768
    // minus 20.
    void SetUp() override {
        TickerBarTest::SetUp();
        AddChannel("Kraj", {"Kraj zero", "Kraj jeden", "Kraj dwa"});
        AddChannel("Świat", {"Świat zero", "Świat jeden"});
        // The ticker starts on channel 0, item 0, so the first Down step in the key test lands on
        // item 1.
        PointCursorAt(0, 0);
        MakeBar();
        ASSERT_TRUE(MoveMouseTo(kAway));
        ASSERT_TRUE(ShowBar());
        ASSERT_EQ(slot->GetRect(), wxRect(200, 0, 512, 20));
    }
    // Focus may land on a child of the bar, so the wait accepts any focused window whose top-level
    // parent is the bar. The result is whatever RunEventsUntil reports.
    bool FocusBar() {
        slot->SetFocus();
        return RunEventsUntil([&] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus != nullptr && wxGetTopLevelParent(focus) == slot;
        });
    }
    // A point on the headline, in screen coordinates.
    wxPoint OnHeadline() const { return slot->Headline()->ClientToScreen(wxPoint(40, 8)); }
    // Integer halves, so an odd width or height rounds down.
    wxPoint Centre(wxWindow* window) const {
        return window->ClientToScreen(wxPoint(window->GetSize().x / 2, window->GetSize().y / 2));
    }
    // wxDynamicCast yields null when no window has that id or the window is not a wxBitmapButton.
    wxBitmapButton* Button(int id) const {
        return wxDynamicCast(slot->FindWindow(id), wxBitmapButton);
    }
    // The pointer passes over the bar's strip and leaves it.
    bool PassOverAndLeave() {
        // The first point is 60 pixels in from the bar's right edge and 18 down, on its strip. The
        // result is true only if both moves succeed.
        return MoveMouseTo(slot->ClientToScreen(wxPoint(slot->GetSize().x - 60, 18))) &&
               MoveMouseTo(kAway);
    }

    // Far outside the bar, which covers x 200 to 711 and y 0 to 19.
    const wxPoint kAway{600, 400};
};

// Traced from item 0 of Kraj: Down goes 1, 2, then wraps to 0. The first item of a channel shows
// with its channel's name in front. Up from 0 wraps to 2. Right moves to Świat's item 0, and Up
// there wraps to its last item, 1. Left from channel 1 goes to 0, and Left from 0 wraps to channel
// 1.
TEST_F(TickerBarInputTest, ArrowKeysStepTheCursorAndPauseTheTicker) {
    const struct {
        int key;
        int channel, item;
        const char* headline;
    } steps[] = {
        {WXK_DOWN, 0, 1, " Kraj jeden"},         {WXK_DOWN, 0, 2, " Kraj dwa"},
        {WXK_DOWN, 0, 0, " Kraj: Kraj zero"},    {WXK_UP, 0, 2, " Kraj dwa"},
        {WXK_RIGHT, 1, 0, " Świat: Świat zero"}, {WXK_UP, 1, 1, " Świat jeden"},
        {WXK_LEFT, 0, 0, " Kraj: Kraj zero"},    {WXK_LEFT, 1, 0, " Świat: Świat zero"},
    };
    ASSERT_TRUE(FocusBar());
    for (const auto& step : steps) {
        SCOPED_TRACE(step.headline);
        // The ticker is restarted before every key, so each step proves that this key stopped it
        // and not an earlier one.
        slot->StartTicker(TICKER_INTERVAL_MS);
        ASSERT_TRUE(PressKey(step.key));
        EXPECT_TRUE(RunEventsUntil([&] { return Headline() == Utf8(step.headline); }));
        EXPECT_EQ(app.channelList.tickerChannel, step.channel);
        EXPECT_EQ(app.channelList.tickerItem, step.item);
        EXPECT_FALSE(slot->IsTickerRunning());
    }
    EXPECT_TRUE(slot->IsShown());
}

// The ticker is started again at 100 ms and then stopped by Navigate. The 400 ms wait spans four
// periods, so an unpaused ticker would have stepped. After the pointer passes over the bar and
// leaves, the ticker must resume with the same period, and its next tick wraps from Kraj's item 2
// back to item 0.
TEST_F(TickerBarInputTest, APausedTickerRunsAgainWhenThePointerLeavesTheBar) {
    ASSERT_TRUE(FocusBar());
    ASSERT_TRUE(PressKey(WXK_DOWN));
    ASSERT_TRUE(RunEventsUntil([&] { return !slot->IsTickerRunning(); }));
    slot->StartTicker(100);
    slot->Navigate(ID_NEXT_ITEM);
    ASSERT_EQ(Headline(), " Kraj dwa");
    // Paused: no step comes while the pointer stays away.
    RunEventsFor(400);
    EXPECT_EQ(Headline(), " Kraj dwa");
    EXPECT_FALSE(slot->IsTickerRunning());

    ASSERT_TRUE(PassOverAndLeave());
    EXPECT_TRUE(RunEventsUntil([&] { return slot->IsTickerRunning(); }));
    EXPECT_EQ(slot->TickerPeriod(), 100);
    EXPECT_TRUE(RunEventsUntil([&] { return Headline() == Utf8(" Kraj: Kraj zero"); }));
}

// Each arrow button behaves like its key, and the ticker stays paused through all four clicks
// until the pointer moves off to kAway.
TEST_F(TickerBarInputTest, ArrowButtonsStepAndPauseToo) {
    ASSERT_TRUE(ClickAt(Centre(Button(ID_NEXT_ITEM))));
    EXPECT_TRUE(RunEventsUntil([&] { return Headline() == " Kraj jeden"; }));
    EXPECT_FALSE(slot->IsTickerRunning());
    ASSERT_TRUE(ClickAt(Centre(Button(ID_NEXT_CHANNEL))));
    EXPECT_TRUE(RunEventsUntil([&] { return Headline() == Utf8(" Świat: Świat zero"); }));
    ASSERT_TRUE(ClickAt(Centre(Button(ID_PREV_ITEM))));
    EXPECT_TRUE(RunEventsUntil([&] { return Headline() == Utf8(" Świat jeden"); }));
    ASSERT_TRUE(ClickAt(Centre(Button(ID_PREV_CHANNEL))));
    EXPECT_TRUE(RunEventsUntil([&] { return Headline() == Utf8(" Kraj: Kraj zero"); }));
    EXPECT_FALSE(slot->IsTickerRunning());
    ASSERT_TRUE(MoveMouseTo(kAway));
    EXPECT_TRUE(RunEventsUntil([&] { return slot->IsTickerRunning(); }));
}

// With channel 0 marked unavailable, Navigate keeps both the headline and tickerItem where they
// were but still stops the ticker.
TEST_F(TickerBarInputTest, AnItemStepOnAChannelThatDoesNotQualifyOnlyPauses) {
    app.channelList.channels[0]->state = CHANNEL_UNAVAILABLE;
    slot->Navigate(ID_NEXT_ITEM);
    EXPECT_EQ(Headline(), " Kraj: Kraj zero");
    EXPECT_EQ(app.channelList.tickerItem, 0);
    EXPECT_FALSE(slot->IsTickerRunning());
}

TEST_F(TickerBarInputTest, SpaceOpensTheHeadlinesLink) {
    FakeOpener opener(home.Path());
    ASSERT_TRUE(opener.Installed());

    // The stored link holds an HTML-escaped ampersand. The expectation below wants a plain &
    // followed by a newline.
    app.channelList.channels[0]->items[1].link = "http://example.org/a?x=1&amp;y=2";
    app.channelList.connected = false;
    slot->ShowItem(0, 1);
    ASSERT_TRUE(FocusBar());
    // No connection, no link: nothing is opened.
    ASSERT_TRUE(PressKey(' '));
    // ShowItem is called again after reconnecting, and only then is the second space pressed.
    app.channelList.connected = true;
    slot->ShowItem(0, 1);
    ASSERT_TRUE(PressKey(' '));
    EXPECT_TRUE(RunEventsUntil([&] { return opener.Opened() != ""; }));
    EXPECT_EQ(opener.Opened(), "http://example.org/a?x=1&y=2\n");
    // The key opened the link and pressed no button.
    EXPECT_TRUE(slot->IsShown());
}

// Over the headline the bar's cursor is a pixmap cursor. On the strip, a missing, null or
// other-typed cursor all pass.
TEST_F(TickerBarInputTest, TheHandCursorShowsOverTheHeadline) {
    ASSERT_TRUE(MoveMouseTo(OnHeadline()));
    EXPECT_TRUE(RunEventsUntil([&] {
        return gdk_cursor_get_cursor_type(slot->GetCursor().GetCursor()) == GDK_CURSOR_IS_PIXMAP;
    }));
    ASSERT_TRUE(MoveMouseTo(slot->ClientToScreen(wxPoint(slot->GetSize().x - 60, 18))));
    EXPECT_TRUE(RunEventsUntil([&] {
        return !slot->GetCursor().IsOk() || slot->GetCursor().GetCursor() == nullptr ||
               gdk_cursor_get_cursor_type(slot->GetCursor().GetCursor()) != GDK_CURSOR_IS_PIXMAP;
    }));
    // The pointer still rests on the bar's strip, so the ticker stays paused.
    EXPECT_FALSE(slot->IsTickerRunning());
}

// Drags the bar by its headline to a point on the screen in steps; after every step the
// stored position is the bar's own.
void DragTo(TickerBar* bar, const wxPoint& from, const wxPoint& to, int steps) {
    // Failed ASSERTs here return from DragTo only, and the calling test carries on.
    ASSERT_TRUE(MoveMouseTo(from));
    ASSERT_TRUE(PressLeft());
    for (int i = 1; i <= steps; ++i) {
        // Integer division on each step: a drag by (100, 300) in 4 steps moves to offsets (25,
        // 75), (50, 150), (75, 225) and (100, 300). Waiting until the stored pos.x and pos.y equal
        // the bar's position shows that the position is stored at every step, not only at release.
        ASSERT_TRUE(MoveMouseTo(from + (to - from) * i / steps));
        EXPECT_TRUE(RunEventsUntil([&] {
            return ReadNumber("brolavekpasek/pos.x", -1) == bar->GetPosition().x &&
                   ReadNumber("brolavekpasek/pos.y", -1) == bar->GetPosition().y;
        })) << "step "
            << i;
    }
    ASSERT_TRUE(ReleaseLeft());
}

TEST_F(TickerBarInputTest, ADraggedBarFollowsThePointerWithinTheScreen) {
    // OnHeadline is read again for each drag, so every drag starts from wherever the bar now is.
    // From (200, 0), moving by (100, 300) gives (300, 300).
    DragTo(slot, OnHeadline(), OnHeadline() + wxSize(100, 300), 4);
    EXPECT_TRUE(RunEventsUntil([&] { return slot->GetPosition() == wxPoint(300, 300); }));
    EXPECT_FALSE(slot->HasCapture());
    EXPECT_FALSE(slot->IsTickerRunning());

    // Held 120 pixels into the bar and taken to the lower right corner of the screen, the
    // bar would reach past the right and the bottom edge: it stops at them.
    DragTo(slot, OnHeadline(), wxPoint(1010, 760), 5);
    EXPECT_EQ(slot->GetPosition(), wxPoint(1024 - 512, 768 - 20));
    // Taken to the upper left corner, it would begin before the left and the top edge.
    DragTo(slot, OnHeadline(), wxPoint(3, 2), 5);
    EXPECT_EQ(slot->GetPosition(), wxPoint(0, 0));
    // The screen position of the client origin is checked as well, so the window really sits in
    // the screen's corner and not only in wx's record of it.
    EXPECT_TRUE(
        RunEventsUntil([&] { return slot->ClientToScreen(wxPoint(0, 0)) == wxPoint(0, 0); }));

    // The drag's end puts the position on disk.
    const std::string stored = ReadFileText(home.ConfigFile());
    // Searched in the config file's text, so the value must have reached the disk.
    EXPECT_NE(stored.find("pos.x=0"), std::string::npos) << stored;
}

// Writing EDGE_TOP and showing the bar again docks it at (0, 0). Even though the hand cursor
// appears, the drag must leave it there, keep the ticker running, and store no pos.x, which leaves
// the default of -1.
TEST_F(TickerBarInputTest, ADockedBarNeitherMovesNorPauses) {
    WriteNumber("brolavekpasek/krawedz", EDGE_TOP);
    ASSERT_TRUE(ShowBar());
    const wxPoint docked = slot->GetPosition();
    ASSERT_EQ(docked, wxPoint(0, 0));
    ASSERT_TRUE(MoveMouseTo(OnHeadline()));
    EXPECT_TRUE(RunEventsUntil([&] {
        return gdk_cursor_get_cursor_type(slot->GetCursor().GetCursor()) == GDK_CURSOR_IS_PIXMAP;
    }));
    ASSERT_TRUE(DragMouse(OnHeadline(), OnHeadline() + wxSize(100, 200), 4));
    // Gives a late move from the drag time to be applied before the position is compared.
    RunEventsFor(100);
    EXPECT_EQ(slot->GetPosition(), docked);
    EXPECT_TRUE(slot->IsTickerRunning());
    EXPECT_EQ(ReadNumber("brolavekpasek/pos.x", -1), -1);
}

// The bar is only hidden, so slot stays set, and its ticker runs once the pointer is away.
TEST_F(TickerBarInputTest, TheCloseButtonHidesTheBarAndKeepsItsTickerRunning) {
    ASSERT_TRUE(ClickAt(Centre(Button(ID_BAR_CLOSE))));
    EXPECT_TRUE(RunEventsUntil([&] { return !slot->IsShown(); }));
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(MoveMouseTo(kAway));
    EXPECT_TRUE(RunEventsUntil([&] { return slot->IsTickerRunning(); }));
}

// Each pass resets the fake main view, then clicks one of two buttons. Selected channel 1 appears
// in ",1,", so its fresh news is cleared, and the tray is updated exactly once per click.
TEST_F(TickerBarInputTest, TheMainWindowButtonsOpenTheNewsViewAndHideTheBar) {
    for (int id : {ID_BAR_SHOW_MAIN, ID_BAR_LOGO}) {
        SCOPED_TRACE(id);
        app.main = FakeMainView();
        app.main.shown = false;
        app.channelList.builtinMains = ",1,";
        app.channelList.selectedChannel = 1;
        app.channelList.freshNews = true;
        const int trayUpdates = app.trayUpdates;
        ASSERT_TRUE(ShowBar());
        ASSERT_TRUE(ClickAt(Centre(Button(id))));
        EXPECT_TRUE(RunEventsUntil([&] { return !slot->IsShown(); }));
        EXPECT_TRUE(app.main.shown);
        EXPECT_EQ(app.viewMode, VIEW_NEWS);
        EXPECT_EQ(app.main.top.urls.size(), 1u);
        EXPECT_EQ(app.main.bottom.urls.size(), 1u);
        EXPECT_FALSE(app.channelList.freshNews);
        EXPECT_EQ(app.trayUpdates, trayUpdates + 1);
    }
    // Fresh news of a channel that is not a built-in leading one stays.
    app.channelList.selectedChannel = 0;
    app.channelList.freshNews = true;
    ASSERT_TRUE(ShowBar());
    ASSERT_TRUE(ClickAt(Centre(Button(ID_BAR_SHOW_MAIN))));
    EXPECT_TRUE(RunEventsUntil([&] { return !slot->IsShown(); }));
    EXPECT_TRUE(app.channelList.freshNews);
}

// The settings request is counted once, the main view is shown in VIEW_SETTINGS, and the bar stays
// shown.
TEST_F(TickerBarInputTest, TheOptionsButtonOpensTheSettingsAndTheBarStays) {
    app.main.shown = false;
    ASSERT_TRUE(ClickAt(Centre(Button(ID_BAR_OPTIONS))));
    EXPECT_TRUE(RunEventsUntil([&] { return app.settingsRequests == 1; }));
    EXPECT_TRUE(app.main.shown);
    EXPECT_EQ(app.viewMode, VIEW_SETTINGS);
    EXPECT_TRUE(slot->IsShown());
}

}  // namespace
