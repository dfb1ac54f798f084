#include <gtest/gtest.h>

#include <optional>

#include <wx/timer.h>

#include "app/AppValues.h"
#include "tests/gui/support/AppUnderTest.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/support/FeedText.h"
#include "ui/LinkLabel.h"
#include "ui/TickerBar.h"

// The ticker bar in the started program: made on first use, gone with the program.

namespace {

TEST(TickerBarInTheProgram, MadeOnceHiddenAndAgainAfterItsClose) {
    StartedApp app;
    EXPECT_EQ(app->tickerBar, nullptr);
    TickerBar* bar = app->GetTickerBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(app->tickerBar, bar);
    EXPECT_FALSE(bar->IsShown());
    EXPECT_TRUE(bar->IsTickerRunning());
    EXPECT_EQ(app->GetTickerBar(), bar);
    // The cursor starts on the news partner, which has no items before the first refresh.
    EXPECT_EQ(bar->Headline()->GetLabel(), wxString::FromUTF8("  Trwa ściąganie wiadomości..."));

    // The system's close command destroys it; the next call makes a new one.
    bar->Close();
    EXPECT_EQ(app->tickerBar, nullptr);
    EXPECT_TRUE(RunEventsUntil([&] { return !wxTopLevelWindows.Find(bar); }));
    TickerBar* again = app->GetTickerBar();
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(app->tickerBar, again);
}

TEST(TickerBarInTheProgram, ShownAtAnItemItShowsItAtOnceAndMarksItSeen) {
    StartedApp app;
    auto channel = std::make_shared<Channel>("http://example.org/feed", "", CHANNEL_USER);
    channel->title = "Kraj";
    channel->items.emplace_back("Pierwsza", "http://example.org/1", "", "", "", "", "", ITEM_SEEN);
    channel->items.emplace_back("Druga", "http://example.org/2", "", "", "", "", "", ITEM_SEEN);
    app->channelList.channels.push_back(channel);
    const int index = app->channelList.Count() - 1;

    ASSERT_TRUE(app->ShowTickerBarAt(index, 1));
    TickerBar* bar = app->tickerBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(bar->Headline()->GetLabel(), " Druga");
    EXPECT_FALSE(channel->IsItemNew(1));
    EXPECT_TRUE(channel->IsItemNew(0));

    // Shown again it is the same bar, at its floating place.
    bar->Hide();
    ASSERT_TRUE(app->ShowTickerBar());
    EXPECT_EQ(app->tickerBar, bar);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(bar->GetRect(), wxRect(200, 0, 512, 20));
}

TEST(TickerBarInTheProgram, TheNextStepAfterARefreshShowsANewHeadlineInRed) {
    std::optional<StartedApp> app(std::in_place);
    FeedText news;
    news.title = "Wiadomości";
    news.items = 3;
    const std::string host = "http://" + app->portal.Host();
    for (int feed : {0, 1}) {
        app->portal.Serve(BuiltinFeedUrls[feed].substr(host.size()), news.Build());
    }
    TickerBar* bar = (*app)->GetTickerBar();
    bar->ShowBar(true);
    ASSERT_TRUE(RunEventsUntil([&] { return bar->IsShownOnScreen(); }));
    ASSERT_EQ((*app)->channelList.RefreshAll(), REFRESH_DONE);

    bar->StartTicker(50);
    EXPECT_TRUE(RunEventsUntil([&] { return bar->Headline()->GetForegroundColour() == *wxRED; }));
    const ChannelList& list = (*app)->channelList;
    EXPECT_EQ(list.tickerChannel, 2);
    EXPECT_GT(list.tickerItem, 0);
    // Shown on a shown bar, it is no longer new.
    Channel* partner = list.At(2);
    ASSERT_NE(partner, nullptr);
    EXPECT_FALSE(partner->IsItemNew(list.tickerItem));

    // Ending the program closes the shown bar with it.
    app.reset();
    EXPECT_TRUE(wxTopLevelWindows.empty());
}

}  // namespace
