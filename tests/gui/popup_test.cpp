#include <gtest/gtest.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/config.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "app/ConfigKeys.h"
#include "platform/gui/Docking.h"
#include "tests/gui/support/AppUnderTest.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/PaneRefusals.h"
#include "tests/gui/support/ProgramWindows.h"
#include "tests/gui/support/ScaledScreen.h"
#include "tests/gui/support/WindowManager.h"
#include "tests/support/FakeOpener.h"
#include "ui/Ids.h"
#include "ui/PopupFrame.h"
#include "ui/PopupTitleBar.h"

namespace {

const int SW = 1024;  // the test display's screen
const int SH = 768;

// The notice on whatever screen the test has.
class PopupNotice : public testing::Test {
  protected:
    // Shows the notice the way the refresh cycle does and waits until it has grown and the
    // window manager's answers to its last steps have reached it: on a slow machine the
    // configure of an earlier step may still be on its way when the growth ends.
    PopupFrame* ShowGrown() {
        app->ShowAlertNotice();
        PopupFrame* popup = app->popupFrame;
        EXPECT_TRUE(RunEventsUntil([&] { return popup->fullyShown && popup->IsShownOnScreen(); }));
        EXPECT_TRUE(EverythingAskedIsDone());
        return popup;
    }
    // Waits until the pane shows the notice's page.
    bool PageShown(PopupFrame* popup) {
        return RunEventsUntil([&] {
            return popup->pane->CurrentUrl().EndsWith("powiadom_plik.htm") &&
                   !popup->pane->IsLoading();
        });
    }
    // A template whose whole page is one link; its title is the link.
    void LinkTemplate(const std::string& href) {
        WriteFileText(FilesDir + "powiadom.htm",
                      "<html><head><title>" + href +
                          "</title></head><body style='margin:0'><a href='" + href +
                          "' style='display:block;height:300px;background:#036'>x</a>"
                          "</body></html>\n");
    }
    Channel& Alert() { return *app->channelList.At(0); }

    StartedApp app;
};

// The notice on the test display's screen, whose size the places are reckoned from.
class PopupTest : public PopupNotice {
  protected:
    void SetUp() override {
        ASSERT_EQ(wxSystemSettings::GetMetric(wxSYS_SCREEN_X), SW);
        ASSERT_EQ(wxSystemSettings::GetMetric(wxSYS_SCREEN_Y), SH);
    }
};

TEST_F(PopupTest, IsMadeHiddenAtItsPlaceWithItsParts) {
    PopupFrame* popup = app->GetPopupFrame();
    ASSERT_EQ(app->popupFrame, popup);
    EXPECT_EQ(app->GetPopupFrame(), popup);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(popup->GetRect(), wxRect(SW - 200, SH - 98, 160, 92));
    EXPECT_EQ(popup->GetId(), ID_POPUP_FRAME);
    EXPECT_EQ(popup->GetName(), "OknoPowiadomienia");
    EXPECT_EQ(popup->GetTitle(), "OknoPowiadomienia");
    const long style = popup->GetWindowStyleFlag();
    EXPECT_TRUE(style & wxSTAY_ON_TOP);
    EXPECT_TRUE(style & wxFRAME_NO_TASKBAR);
    EXPECT_FALSE(style & wxCAPTION);

    const wxSize client = popup->GetClientSize();
    ASSERT_NE(popup->titleBar, nullptr);
    EXPECT_EQ(popup->titleBar->GetName(), "belka");
    EXPECT_EQ(popup->titleBar->GetRect(), wxRect(0, 0, client.x, 21));
    ASSERT_NE(popup->pane, nullptr);
    EXPECT_EQ(popup->pane->GetId(), ID_BROWSER_PANE);
    EXPECT_EQ(popup->pane->GetRect(), wxRect(0, 21, client.x, client.y - 36));
    const wxSize pane = popup->pane->GetSize();
    const struct {
        wxPanel* strip;
        wxRect rect;
    } strips[] = {
        {popup->leftBorder, wxRect(0, 0, 2, pane.y)},
        {popup->rightBorder, wxRect(pane.x - 2, 0, 1, pane.y)},
        {popup->topBorder, wxRect(0, 0, pane.x, 2)},
        {popup->bottomBorder, wxRect(0, pane.y - 2, pane.x, 1)},
    };
    for (const auto& s : strips) {
        ASSERT_NE(s.strip, nullptr);
        EXPECT_EQ(s.strip->GetParent(), popup->pane);
        EXPECT_EQ(s.strip->GetRect(), s.rect);
        EXPECT_EQ(s.strip->GetBackgroundColour(), *wxWHITE);
    }
    wxBitmapButton* close = popup->titleBar->closeButton;
    EXPECT_EQ(close->GetId(), ID_TITLE_CLOSE);
    EXPECT_EQ(close->GetRect(), wxRect(popup->titleBar->logoBitmap.GetWidth(), 0, 19, 21));
    EXPECT_GT(popup->titleBar->logoBitmap.GetWidth(), 0);
    EXPECT_EQ(close->GetToolTipText(), "zamknij okno");
    EXPECT_TRUE(PageShown(popup));

    popup->Close(true);
    EXPECT_EQ(app->popupFrame, nullptr);
    EXPECT_TRUE(RunEventsUntil([&] { return !wxTopLevelWindows.Find(popup); }));
}

TEST_F(PopupTest, GrowsInTenStepsToItsPlaceEveryTimeItIsShown) {
    // Where the notice stands before each tick of its timer, and after the last.
    const std::vector<wxRect> expected = {
        wxRect(SW - 200, SH - 98, 0, 0),     wxRect(SW - 208, SH - 102, 16, 9),
        wxRect(SW - 216, SH - 106, 32, 18),  wxRect(SW - 224, SH - 110, 48, 27),
        wxRect(SW - 232, SH - 114, 64, 36),  wxRect(SW - 240, SH - 118, 80, 45),
        wxRect(SW - 248, SH - 122, 96, 54),  wxRect(SW - 256, SH - 126, 112, 63),
        wxRect(SW - 264, SH - 130, 128, 72), wxRect(SW - 272, SH - 134, 144, 81),
        wxRect(SW - 280, SH - 140, 160, 92),
    };
    PopupFrame* popup = app->GetPopupFrame();
    std::vector<wxRect> seen;
    bool stepping = false;
    popup->Bind(wxEVT_TIMER, [&](wxTimerEvent& event) {
        if (stepping) {
            event.Skip();  // on to the notice's own step
            return;
        }
        seen.push_back(popup->growRect);
        stepping = true;
        static_cast<wxEvtHandler*>(popup)->ProcessEventLocally(event);
        stepping = false;
        // The window is given each step as it is taken. Checked here rather than at the
        // next tick: by then a loaded window manager's late answer to an earlier step may
        // have come in, which its answer to this one puts right.
        if (popup->growTimer != nullptr) {
            EXPECT_EQ(popup->GetRect(), popup->growRect);
        }
    });
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        seen.clear();
        ShowGrown();
        ASSERT_EQ(seen.size(), 11u);  // ten steps, and the tick that ends it
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(seen[i], expected[i]) << "before tick " << i + 1;
        }
        // The screen and the toolkit have its full size once the window manager's answers
        // to every step are in.
        EXPECT_TRUE(RunEventsUntil([&] {
            return ScreenFrameRect(popup) == expected.back() && popup->GetRect() == expected.back();
        }));
        EXPECT_EQ(popup->growTimer, nullptr);
        RunEventsFor(200);
        EXPECT_EQ(seen.size(), 11u);
        // Hidden with its close button, it starts from the beginning the next time.
        ASSERT_TRUE(ClickAt(CentreOf(popup->titleBar->closeButton)));
        ASSERT_TRUE(RunEventsUntil([&] { return !popup->IsShown(); }));
        EXPECT_EQ(app->popupFrame, popup);
    }
}

TEST_F(PopupTest, GrowsInWithinWhatPanelsLeaveFree) {
    // A panel docked along the bottom edge, as high as Xfce's lower panel with its border:
    // the notice grows in above it, near the lower right corner of what panels leave free.
    ASSERT_TRUE(WindowManagerCaughtUp());
    const int panelHeight = 49;
    auto* panel = new TestFrame("panel", wxPoint(0, SH - panelHeight), wxSize(SW, panelHeight),
                                wxBORDER_NONE);
    ASSERT_TRUE(DockToEdge(panel, DockEdge::Bottom));
    panel->Show();
    ASSERT_TRUE(RunEventsUntil([] { return WorkArea() == wxRect(0, 0, SW, SH - panelHeight); }));

    PopupFrame* popup = ShowGrown();
    const wxRect grown(SW - 280, SH - panelHeight - 140, 160, 92);
    EXPECT_EQ(popup->GetRect(), grown);
    EXPECT_TRUE(RunEventsUntil([&] { return ScreenFrameRect(popup) == grown; }))
        << ScreenFrameRect(popup).y;
    EXPECT_TRUE(WorkArea().Contains(ScreenFrameRect(popup)));
    popup->Hide();
    DestroyAndWait(panel);
    // The next test's notice has the whole screen again.
    EXPECT_TRUE(RunEventsUntil([] { return WorkArea() == wxRect(0, 0, SW, SH); }));
}

TEST_F(PopupTest, ShownAgainWhileGrowingStillGrowsToFullSize) {
    PopupFrame* popup = app->GetPopupFrame();
    app->ShowAlertNotice();
    ASSERT_TRUE(RunEventsUntil([&] { return popup->growRect.width >= 48; }));
    ShowGrown();
    EXPECT_EQ(popup->GetSize(), wxSize(160, 92));
    EXPECT_TRUE(
        RunEventsUntil([&] { return ScreenFrameRect(popup).GetSize() == wxSize(160, 92); }));
}

TEST_F(PopupTest, ShowsOnTopWithoutTakingTheKeyboardFocus) {
    auto* other = new TestFrame("praca", wxPoint(100, 100), wxSize(300, 200));
    auto* text = new wxTextCtrl(other, wxID_ANY, "");
    ASSERT_TRUE(ShowAndWait(other));
    text->SetFocus();
    ASSERT_TRUE(RunEventsUntil([&] { return HoldsKeyboardFocus(other) && text->HasFocus(); }));

    PopupFrame* popup = ShowGrown();
    EXPECT_TRUE(popup->GetWindowStyleFlag() & wxSTAY_ON_TOP);
    ASSERT_TRUE(PageShown(popup));
    EXPECT_TRUE(RunEventsUntil([&] { return StacksAbove(popup, other); }));
    EXPECT_TRUE(HoldsKeyboardFocus(other));
    EXPECT_FALSE(HoldsKeyboardFocus(popup));
    EXPECT_TRUE(text->HasFocus());
    // Raised above a third window, the other one still stays below the notice.
    auto* third = new TestFrame("trzecie", wxPoint(150, 150), wxSize(300, 200));
    ASSERT_TRUE(ShowAndWait(third));
    ASSERT_TRUE(RunEventsUntil([&] { return StacksAbove(third, other); }));
    other->Raise();
    ASSERT_TRUE(RunEventsUntil([&] { return StacksAbove(other, third); }));
    EXPECT_TRUE(StacksAbove(popup, other));
    DestroyAndWait(third);
    DestroyAndWait(other);
}

TEST_F(PopupTest, LinksHideTheNoticeOpenTheBrowserOrDoNothing) {
    FakeOpener opener(app.home.Path());
    ASSERT_TRUE(opener.Installed());
    const std::string page = "file://" + FilesDir + "powiadom_plik.htm";
    enum Effect { HIDES, OPENS, NOTHING };
    const struct {
        std::string href;
        Effect effect;
    } cases[] = {{"wcmd://3/", HIDES},
                 {"wcmd://03/", HIDES},
                 {"wcmd://3/7", HIDES},
                 {"wcmd://3", NOTHING},
                 {"wcmd://1/", NOTHING},
                 {"wcmd://x/", NOTHING},
                 {"nagl://3/", NOTHING},
                 {"http://example.org/a", OPENS},
                 {"https://example.org/b", OPENS},
                 {"mailto:redakcja@example.org", OPENS}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.href);
        LinkTemplate(c.href);
        PopupFrame* popup = ShowGrown();
        ASSERT_TRUE(PageShown(popup));
        ASSERT_TRUE(RunEventsUntil([&] { return popup->pane->CurrentTitle() == c.href; }));
        const std::string openedBefore = opener.Opened();
        const PaneRefusals refusals(popup->pane);
        ASSERT_TRUE(ClickAt(CentreOf(popup->pane)));
        // The page stays in every case: the pane refuses the link.
        ASSERT_TRUE(RunEventsUntil([&] { return refusals.Count() == 1; }));
        switch (c.effect) {
            case HIDES:
                EXPECT_TRUE(RunEventsUntil([&] { return !popup->IsShown(); }));
                EXPECT_EQ(app->popupFrame, popup);
                break;
            case OPENS:
                EXPECT_TRUE(RunEventsUntil(
                    [&] { return opener.Opened() == openedBefore + c.href + "\n"; }));
                EXPECT_FALSE(popup->GetWindowStyleFlag() & wxSTAY_ON_TOP);
                EXPECT_TRUE(popup->IsShown());
                break;
            case NOTHING: {
                // What the notice does after a link comes after it (CallAfter): a call
                // queued now runs once that has.
                bool settled = false;
                popup->CallAfter([&settled] { settled = true; });
                EXPECT_TRUE(RunEventsUntil([&] { return settled; }));
                EXPECT_TRUE(popup->IsShown());
                break;
            }
        }
        EXPECT_EQ(popup->pane->CurrentUrl().utf8_string(), page);
        EXPECT_EQ(opener.Opened(), c.effect == OPENS ? openedBefore + c.href + "\n" : openedBefore);
        popup->Hide();
    }
    // The next showing puts it on top again.
    EXPECT_TRUE(ShowGrown()->GetWindowStyleFlag() & wxSTAY_ON_TOP);
}

TEST_F(PopupTest, SoundPlaysUnlessSwitchedOff) {
    const struct {
        const char* stored;
        bool plays;
    } cases[] = {{nullptr, true}, {"0", false}, {"1", true}, {"2", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "absent");
        AppConfig->DeleteEntry(Key::Sound);
        if (c.stored != nullptr) {
            WriteText(Key::Sound, c.stored);
        }
        StartedApp::soundsPlayed.clear();
        app->ShowAlertNotice();
        EXPECT_EQ(StartedApp::soundsPlayed,
                  c.plays ? std::vector<std::string>{FilesDir + "powiadom.wav"}
                          : std::vector<std::string>{});
        app->popupFrame->Hide();
    }
}

TEST_F(PopupTest, DraggingKeepsTheNoticeOnTheScreenAndNotesWhereItIs) {
    PopupFrame* popup = ShowGrown();
    const wxRect logo(popup->titleBar->GetScreenPosition(),
                      wxSize(popup->titleBar->logoBitmap.GetWidth(), 21));
    const wxPoint grip(logo.x + 5, logo.y + 10);
    const wxPoint offset = grip - popup->GetPosition();
    const struct {
        wxPoint to;
        wxPoint expected;
    } drags[] = {
        {wxPoint(500, 300), wxPoint(500, 300) - offset},
        {wxPoint(3, 2), wxPoint(0, 0)},
        {wxPoint(SW - 1, SH - 1), wxPoint(SW - 160, SH - 92)},
    };
    wxPoint from = grip;
    for (const auto& d : drags) {
        ASSERT_TRUE(DragMouse(from, d.to));
        EXPECT_EQ(popup->GetPosition(), d.expected);
        EXPECT_EQ(ReadNumber("OknoPowiadomienia/pos.x", -1), d.expected.x);
        EXPECT_EQ(ReadNumber("OknoPowiadomienia/pos.y", -1), d.expected.y);
        from = popup->GetPosition() + offset;
    }
    EXPECT_TRUE(popup->IsShown());
    // The notice starts at its fixed place all the same.
    popup->Hide();
    ShowGrown();
    EXPECT_EQ(popup->GetRect(), wxRect(SW - 280, SH - 140, 160, 92));
}

// Missing from the data folder, the template and the images are the installation's; missing
// there too, no page is written (the notice shows the Polish notice made in memory) and the
// images draw nothing and break nothing.
TEST_F(PopupTest, WithoutItsTemplateThePageComesFromTheInstallationOrIsNotWritten) {
    std::remove((FilesDir + "powiadom.htm").c_str());
    PopupFrame* popup = ShowGrown();
    EXPECT_TRUE(PageShown(popup));
    EXPECT_NE(ReadFileText(FilesDir + "powiadom_plik.htm").find("<html"), std::string::npos);
    popup->Close(true);
    ASSERT_TRUE(RunEventsUntil([&] { return app->popupFrame == nullptr; }));

    std::remove((FilesDir + "powiadom.htm").c_str());
    std::remove((FilesDir + "powiadom_plik.htm").c_str());
    const std::string installed = std::getenv("BROLAVEK_DATA_DIR");
    setenv("BROLAVEK_DATA_DIR", (FilesDir + "brak-instalacji").c_str(), 1);
    popup = ShowGrown();
    EXPECT_TRUE(RunEventsUntil([&] {
        return popup->pane->CurrentUrl().StartsWith("data:") && !popup->pane->IsLoading();
    })) << popup->pane->CurrentUrl();
    EXPECT_FALSE(std::ifstream(FilesDir + "powiadom_plik.htm").good());
    setenv("BROLAVEK_DATA_DIR", installed.c_str(), 1);
}

// Images missing from the data folder and the installation alike draw nothing and break
// nothing. (Missing from the data folder alone, they are the installation's: DataFilesTest.)
TEST_F(PopupTest, MissingImagesDrawNothingAndBreakNothing) {
    for (const char* image : {"powlogo.gif", "powzamknij.gif", "zostchw.gif"}) {
        std::remove((FilesDir + image).c_str());
    }
    const std::string installed = std::getenv("BROLAVEK_DATA_DIR");
    setenv("BROLAVEK_DATA_DIR", (FilesDir + "brak-instalacji").c_str(), 1);
    PopupFrame* popup = ShowGrown();
    EXPECT_FALSE(popup->footerBitmap.IsOk());
    EXPECT_FALSE(popup->titleBar->logoBitmap.IsOk());
    wxBitmapButton* close = popup->titleBar->closeButton;
    EXPECT_EQ(close->GetRect(), wxRect(0, 0, 19, 21));
    ASSERT_TRUE(ClickAt(CentreOf(close)));
    EXPECT_TRUE(RunEventsUntil([&] { return !popup->IsShown(); }));
    setenv("BROLAVEK_DATA_DIR", installed.c_str(), 1);
}

TEST_F(PopupTest, RefreshOpensTheNoticeOncePerLinkAndEmptiesTheNewList) {
    const std::string first = "http://example.org/pilne/1";
    const std::string second = "http://example.org/pilne/2";
    app.portal.Serve("/pub/rss/alert.xml", AlertFeed({first}));
    app->channelList.RefreshAll();
    PopupFrame* popup = app->popupFrame;
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(RunEventsUntil([&] { return popup->IsShownOnScreen(); }));
    EXPECT_EQ(app->channelList.lastAlertLink, first);
    EXPECT_TRUE(Alert().newItems.empty());
    const std::string page = ReadFileText(FilesDir + "powiadom_plik.htm");
    EXPECT_NE(page.find(first), std::string::npos);
    EXPECT_NE(page.find("Pilna wiadomo\x9c\xe6 1"), std::string::npos);  // code page 1250
    EXPECT_EQ(StartedApp::soundsPlayed.size(), 1u);
    ASSERT_TRUE(RunEventsUntil([&] { return popup->fullyShown; }));
    ASSERT_TRUE(PageShown(popup));
    SaveScreenshot(popup, "popup-notice");
    popup->Hide();

    // The same item again: no second notice.
    app->channelList.RefreshAll();
    EXPECT_FALSE(popup->IsShown());
    // A new item whose link was announced already: no notice, and it stays new.
    Alert().newItems.push_back(Alert().items.front());
    app->channelList.RefreshAll();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(Alert().newItems.size(), 1u);
    Alert().newItems.clear();

    // Notices switched off: none, and the new item waits.
    WriteNumber(Key::Notify, 0);
    app.portal.Serve("/pub/rss/alert.xml", AlertFeed({second, first}));
    app->channelList.RefreshAll();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(Alert().newItems.size(), 1u);

    WriteNumber(Key::Notify, 1);
    app->channelList.RefreshAll();
    EXPECT_TRUE(RunEventsUntil([&] { return popup->IsShownOnScreen(); }));
    EXPECT_EQ(app->channelList.lastAlertLink, second);
    EXPECT_TRUE(Alert().newItems.empty());
    EXPECT_NE(ReadFileText(FilesDir + "powiadom_plik.htm").find(second), std::string::npos);
    EXPECT_EQ(StartedApp::soundsPlayed.size(), 2u);
}

// Holds on an unscaled desktop and on a scaled one alike: the notice's page is drawn at the
// scale of its window, as its title bar is (drawn unscaled, its headline came out cut at
// the top).
TEST_F(PopupNotice, ItsPageIsDrawnAtTheWindowsScale) {
    // The program has made its main window's panes before the notice's.
    auto* main = new TestFrame("Brolavek", wxPoint(20, 20), wxSize(300, 200));
    auto* mainPane = new BrowserPane(main, nullptr, wxPoint(0, 0), main->GetClientSize());
    mainPane->LoadUrl("about:blank");
    app.portal.Serve("/pub/rss/alert.xml", AlertFeed({"http://example.org/pilne/1"}));
    app->channelList.RefreshAll();
    PopupFrame* popup = app->popupFrame;
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(RunEventsUntil([&] { return popup->fullyShown && popup->IsShownOnScreen(); }));
    ASSERT_TRUE(PageShown(popup));
    // Below its headline the page is white, where a pane left undrawn shows the window's
    // grey and a notice not yet on the screen the desktop's many colours.
    const wxSize pane = popup->pane->GetClientSize();
    EXPECT_TRUE(RunEventsUntil([&] {
        const wxImage shot = CaptureWindow(popup->pane);
        const int scale = shot.GetWidth() / pane.x;
        return CountColours(shot) > 8 &&
               ShowsColourAt(shot, wxPoint(pane.x / 2, pane.y - 8) * scale, *wxWHITE);
    }));
    SaveScreenshot(popup, "popup-headline");
    popup->Hide();

    // A page of one block as large as the pane: at the window's scale it covers the pane,
    // up to the strips laid over its edges.
    const wxColour green(0, 0xC0, 0);
    WriteFileText(FilesDir + "powiadom.htm", BlockPage(pane, green));
    ShowGrown();
    ASSERT_TRUE(PageShown(popup));
    EXPECT_TRUE(RunEventsUntil([&] {
        const wxImage shot = CaptureWindow(popup->pane);
        const int scale = shot.GetWidth() / pane.x;
        return ShowsColourAt(shot, wxPoint(3, 3) * scale, green) &&
               ShowsColourAt(shot, wxPoint(pane.x - 3, pane.y - 3) * scale, green);
    }));
    DestroyAndWait(main);
}

// Holds on an unscaled desktop and on a scaled one alike, under every window manager: the
// notice grows to 280 and 140 logical pixels in from the right and bottom edges of the
// work area, which the window manager publishes in device pixels. Taken for logical
// pixels on a scaled desktop, those edges put it off the screen.
TEST_F(PopupNotice, GrowsToTheWorkAreasCornerAtTheWindowsScale) {
    ASSERT_TRUE(WindowManagerCaughtUp());
    const int scale = DisplayScale();
    const wxRect area = WorkArea();
    // The right and bottom edges of the logical pixels that lie whole within the area.
    const int right = (area.GetRight() + 1) / scale;
    const int bottom = (area.GetBottom() + 1) / scale;
    const wxRect grown((right - 280) * scale, (bottom - 140) * scale, 160 * scale, 92 * scale);
    PopupFrame* popup = ShowGrown();
    // The toolkit and the screen have it there once the window manager's answers to every
    // step of its growth are in.
    EXPECT_TRUE(RunEventsUntil([&] {
        return popup->GetRect() == wxRect(right - 280, bottom - 140, 160, 92) &&
               DeviceRect(popup) == grown;
    })) << DeviceRect(popup).x
        << "," << DeviceRect(popup).y << " in " << area.width << "x" << area.height;
    EXPECT_TRUE(area.Contains(DeviceRect(popup)));
    ASSERT_TRUE(PageShown(popup));
    // The screen's lower right corner shows the notice drawn, as the user sees it.
    const wxRect corner(right - 400, bottom - 240, 400, 240);
    EXPECT_TRUE(RunEventsUntil([&] { return CountColours(CaptureScreen(corner)) > 8; }));
    SaveScreenshot(corner, "popup-in-its-corner");
}

}  // namespace
