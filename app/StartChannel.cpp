/*
 * Turns each built-in channel and its partner on or off from the start-channel choice. A choice
 * above START_SPORT enables every pair, a negative one disables them all, and other channels keep
 * their state.
 */
#include "app/AppValues.h"
#include "app/TickerApp.h"

void TickerApp::ApplyStartChannel(int choice) {
    ChannelList& list = channelList;
    for (int i = 0; i < list.Count(); ++i) {
        // Built-in channels never move, but a pair refresh lets handlers run: hold it.
        const ChannelPtr channel = list.channels[i];
        if (list.IsBuiltinMain(i)) {
            if (choice > START_SPORT ||
                (choice >= 0 && channel->url == BuiltinFeedUrls[2 * choice])) {
                channel->state = CHANNEL_MAIN;
                channel->RefreshPair(i + 1);
            } else {
                channel->state = CHANNEL_DISABLED;
            }
        } else if (list.IsPartner(i)) {
            const bool enabled = choice > START_SPORT ||
                                 (choice >= 0 && channel->url == BuiltinFeedUrls[2 * choice + 1]);
            channel->state = enabled ? CHANNEL_PARTNER : CHANNEL_DISABLED;
        }
    }
}
