/*
 * Tests how ChannelList moves its ticker cursor, tickerChannel and tickerItem, over a channel list
 * owned by a TickerApp. The fixture builds channels from state and item-count pairs, and Place
 * writes the cursor directly, even outside the lists. The cases check which channel states item
 * and channel steps accept, wrapping within a channel, crossing to other channels, and what each
 * step reports when the cursor stands on no valid channel or item.
 */
#include <gtest/gtest.h>

#include "app/TickerApp.h"

namespace {

// A channel list built from (state, item count) pairs.
class TickerCursorTest : public testing::Test {
  protected:
    void Build(std::initializer_list<std::pair<int, int>> layout) {
        int index = 0;
        for (auto [state, itemCount] : layout) {
            auto channel =
                std::make_shared<Channel>("http://c/" + std::to_string(index++), "", state);
            for (int i = 0; i < itemCount; ++i) {
                channel->items.emplace_back("t", channel->url + "/" + std::to_string(i), "", "", "",
                                            "", "", ITEM_SEEN);
            }
            // Channels are appended, so tests that call Build more than once clear the list first.
            list().channels.push_back(channel);
        }
    }
    ChannelList& list() { return app.channelList; }
    // No range check is made here, which lets tests leave the cursor on removed channels or items.
    void Place(int channel, int item) {
        list().tickerChannel = channel;
        list().tickerItem = item;
    }

    TickerApp app;
};

}  // namespace

// Nothing was built: every step reports false, and MarkAllSeen leaves the cursor where it was.
TEST_F(TickerCursorTest, EmptyListMovesNothing) {
    Place(2, 0);
    EXPECT_FALSE(list().TickerNextItem(false));
    EXPECT_FALSE(list().TickerPrevItem(false));
    EXPECT_FALSE(list().TickerNextNewItem(false));
    EXPECT_FALSE(list().TickerNextChannel(true));
    EXPECT_FALSE(list().TickerPrevChannel(true));
    list().MarkAllSeen();
    EXPECT_EQ(list().tickerChannel, 2);
    EXPECT_EQ(list().tickerItem, 0);
}

TEST_F(TickerCursorTest, ItemStepsWrapWithinTheChannel) {
    Build({{CHANNEL_ALERT, 1}, {CHANNEL_USER, 7}});
    // Channel 1 has seven items, so from item 6 a step forward wraps to 0 and a step back wraps to
    // 6.
    Place(1, 6);
    EXPECT_TRUE(list().TickerNextItem(false));
    EXPECT_EQ(list().tickerItem, 0);
    EXPECT_TRUE(list().TickerPrevItem(false));
    EXPECT_EQ(list().tickerItem, 6);
    EXPECT_TRUE(list().TickerPrevItem(false));
    EXPECT_EQ(list().tickerItem, 5);
}

TEST_F(TickerCursorTest, QualifyingStateWithoutItems) {
    Build({{CHANNEL_USER, 0}});
    Place(0, 0);
    EXPECT_TRUE(list().TickerNextItem(false));
    EXPECT_EQ(list().tickerItem, 0);
    EXPECT_TRUE(list().TickerPrevItem(false));
    EXPECT_EQ(list().tickerItem, -1);
    EXPECT_TRUE(list().TickerPrevItem(false));
    EXPECT_EQ(list().tickerItem, -2);
    EXPECT_TRUE(list().TickerNextItem(false));
    EXPECT_EQ(list().tickerItem, 0);
}

// For each of these states, item steps report false and leave tickerItem at 1.
TEST_F(TickerCursorTest, ItemStepsOnAChannelThatDoesNotQualifyReportFalse) {
    for (int state :
         {CHANNEL_DISABLED, CHANNEL_UPDATING, CHANNEL_UNAVAILABLE, CHANNEL_ALERT, CHANNEL_MAIN}) {
        list().channels.clear();
        Build({{state, 3}});
        Place(0, 1);
        EXPECT_FALSE(list().TickerNextItem(false)) << state;
        EXPECT_FALSE(list().TickerPrevItem(false)) << state;
        EXPECT_EQ(list().tickerItem, 1) << state;
    }
}

// From channel 8, a forward step wraps past the alert and main channels. It takes the first
// partner channel with items, and if neither has items, user channel 5. A backward step always
// lands on 7.
TEST_F(TickerCursorTest, ChannelStepsFindTheNextQualifyingChannel) {
    // Channels 5, 7, 8 are user channels with items, 6 is unavailable.
    struct Case {
        int newsPartnerItems, sportPartnerItems, next;
    } cases[] = {{3, 3, 2}, {0, 3, 4}, {0, 0, 5}};
    for (const Case& c : cases) {
        list().channels.clear();
        Build({{CHANNEL_ALERT, 2},
               {CHANNEL_MAIN, 2},
               {CHANNEL_PARTNER, c.newsPartnerItems},
               {CHANNEL_MAIN, 2},
               {CHANNEL_PARTNER, c.sportPartnerItems},
               {CHANNEL_USER, 1},
               {CHANNEL_UNAVAILABLE, 4},
               {CHANNEL_USER, 2},
               {CHANNEL_USER, 3}});
        Place(8, 2);
        EXPECT_TRUE(list().TickerNextChannel(true));
        EXPECT_EQ(list().tickerChannel, c.next);
        EXPECT_EQ(list().tickerItem, 0);
        Place(8, 2);
        EXPECT_TRUE(list().TickerPrevChannel(true));
        EXPECT_EQ(list().tickerChannel, 7);
    }
}

TEST_F(TickerCursorTest, ChannelStepsWithOneOrNoQualifyingChannel) {
    // Only channel 1 qualifies, so a channel step returns to it and resets the item to 0.
    Build({{CHANNEL_ALERT, 2}, {CHANNEL_USER, 2}, {CHANNEL_DISABLED, 2}});
    Place(1, 1);
    EXPECT_TRUE(list().TickerNextChannel(true));
    EXPECT_EQ(list().tickerChannel, 1);
    EXPECT_EQ(list().tickerItem, 0);
    EXPECT_TRUE(list().TickerPrevChannel(false));
    EXPECT_EQ(list().tickerChannel, 1);

    list().channels[1]->items.clear();
    Place(1, 1);
    // With no items left, the step reports false but still resets the item to 0.
    EXPECT_FALSE(list().TickerNextChannel(true));
    EXPECT_EQ(list().tickerChannel, 1);
    EXPECT_EQ(list().tickerItem, 0);
}

TEST_F(TickerCursorTest, IndexesLeftOutsideTheListsAreNeverFollowed) {
    Build({{CHANNEL_ALERT, 1}, {CHANNEL_USER, 3}});
    // The channel the cursor stood on was removed.
    Place(5, 2);
    EXPECT_FALSE(list().TickerNextItem(false));
    EXPECT_FALSE(list().TickerPrevItem(false));
    EXPECT_FALSE(list().TickerNextNewItem(false));
    EXPECT_TRUE(list().TickerNextChannel(true));
    EXPECT_EQ(list().tickerChannel, 1);
    Place(2, 0);  // one past the end
    EXPECT_TRUE(list().TickerPrevChannel(true));
    EXPECT_EQ(list().tickerChannel, 1);
    Place(-4, 0);
    EXPECT_TRUE(list().TickerNextChannel(true));
    EXPECT_EQ(list().tickerChannel, 1);

    // The feed shortened under the cursor.
    Place(1, 9);
    EXPECT_TRUE(list().TickerPrevItem(false));
    EXPECT_EQ(list().tickerItem, 2);
    Place(1, 9);
    EXPECT_TRUE(list().TickerNextItem(false));
    EXPECT_EQ(list().tickerItem, 0);
}

TEST_F(TickerCursorTest, CrossingChannelsAtTheEnds) {
    Build({{CHANNEL_USER, 2}, {CHANNEL_ALERT, 2}, {CHANNEL_USER, 3}});
    Place(0, 1);
    // With true, stepping past channel 0's last item crosses to channel 2's first, skipping the
    // alert channel. Stepping back crosses to channel 0's last item, 1.
    EXPECT_TRUE(list().TickerNextItem(true));
    EXPECT_EQ(list().tickerChannel, 2);
    EXPECT_EQ(list().tickerItem, 0);
    EXPECT_TRUE(list().TickerPrevItem(true));
    EXPECT_EQ(list().tickerChannel, 0);
    EXPECT_EQ(list().tickerItem, 1);
}

TEST_F(TickerCursorTest, NextNewItemStepsOnceAndReports) {
    Build({{CHANNEL_USER, 3}});
    Channel& channel = *list().channels[0];
    // Item 1 is recorded as seen, item 2 as new, and item 0 is not recorded. Each call moves one
    // item and reports whether the item it reached counts as new.
    channel.seenItems[channel.items[1].GetKey()] = ITEM_SEEN;
    channel.seenItems[channel.items[2].GetKey()] = ITEM_NEW;
    Place(0, 0);
    EXPECT_FALSE(list().TickerNextNewItem(false));
    EXPECT_EQ(list().tickerItem, 1);
    EXPECT_TRUE(list().TickerNextNewItem(false));
    EXPECT_EQ(list().tickerItem, 2);
    EXPECT_TRUE(list().TickerNextNewItem(false));  // item 0: never met
    EXPECT_EQ(list().tickerItem, 0);
}

TEST_F(TickerCursorTest, MarkAllSeenAcknowledgesEveryChannel) {
    Build({{CHANNEL_ALERT, 1}, {CHANNEL_USER, 2}});
    for (const ChannelPtr& channel : list().channels) {
        // Each channel's first item is checked as new before MarkAllSeen runs, including the alert
        // channel.
        channel->CheckItemNew(channel->items[0], true);
    }
    Place(1, 1);
    list().MarkAllSeen();
    for (const ChannelPtr& channel : list().channels) {
        EXPECT_TRUE(channel->newItems.empty());
        EXPECT_FALSE(channel->IsItemNew(0));
    }
    EXPECT_EQ(list().tickerItem, 1);
}
