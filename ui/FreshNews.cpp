/*
 * Only when the selected channel is the built-in main one does this clear fresh news and refresh
 * the tray icon.
 */
#include "ui/FreshNews.h"

#include "app/TickerApp.h"

void NoteFreshNewsSeen(TickerApp& app) {
    ChannelList& list = app.channelList;
    if (list.IsBuiltinMain(list.selectedChannel) && list.freshNews) {
        list.freshNews = false;
        app.UpdateTrayIcon();
    }
}
