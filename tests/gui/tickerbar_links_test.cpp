#include <gtest/gtest.h>

#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/RunningProgram.h"
#include "ui/LinkLabel.h"
#include "ui/MainFrame.h"
#include "ui/TickerBar.h"

wxApp* CreateGuiTestApp() {
    return new ProgramUnderTest;
}

// The main window's link commands that show and close the ticker bar, in the running
// program with one channel of the user's.

namespace {

class TickerBarLinksTest : public testing::Test {
  protected:
    void SetUp() override {
        program.AddUserChannel("/piec.xml", "Piąty");
        ASSERT_TRUE(program.Start());
        ASSERT_TRUE(program.WaitForHeadlines());
    }
    TickerBar* Bar() const { return program.App().tickerBar; }

    RunningProgram program;
};

TEST_F(TickerBarLinksTest, ShowTheBarOnTheSelectedChannelThenCloseIt) {
    ChannelList& list = program.Channels();
    ASSERT_EQ(list.Count(), 6);
    ASSERT_EQ(Bar(), nullptr);
    list.selectedChannel = 5;
    list.tickerItem = 1;

    EXPECT_TRUE(program.FollowLink("nagl://3/"));
    ASSERT_NE(Bar(), nullptr);
    EXPECT_TRUE(RunEventsUntil([&] { return Bar()->IsShownOnScreen(); }));
    EXPECT_EQ(list.tickerChannel, 5);
    EXPECT_EQ(list.tickerItem, 1);
    // Its next step walks the user's channel.
    Bar()->StartTicker(50);
    EXPECT_TRUE(RunEventsUntil([&] { return list.tickerItem != 1; }));
    EXPECT_EQ(list.tickerChannel, 5);

    // Hidden, the command shows the same bar again.
    TickerBar* bar = Bar();
    bar->ShowBar(false);
    EXPECT_TRUE(program.FollowLink("nagl://3/"));
    EXPECT_EQ(Bar(), bar);
    EXPECT_TRUE(bar->IsShown());

    EXPECT_TRUE(program.FollowLink("nagl://4/"));
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_TRUE(RunEventsUntil([&] { return !wxTopLevelWindows.Find(bar); }));
    // Without a bar there is nothing to close, and none is left afterwards.
    EXPECT_TRUE(program.FollowLink("nagl://4/"));
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_TRUE(program.Main()->IsShown());
}

}  // namespace
