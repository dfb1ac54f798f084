#include <exception>

#include "app/TickerApp.h"
#include "feeds/ChannelList.h"

// The ticker bar's (channel, item) cursor. An index left outside the list or the item
// list by a removal or a shorter feed never reaches a channel or an item: such a cursor
// counts as standing on a channel that does not qualify.

namespace {

bool QualifiesForTicker(const Channel* channel) {
    return channel != nullptr && channel->state > CHANNEL_MAIN && !channel->items.empty();
}

// A channel whose items the item steps may walk: any state above CHANNEL_MAIN.
Channel* SteppableChannel(const ChannelList& list, int index) {
    Channel* channel = list.At(index);
    return channel != nullptr && channel->state > CHANNEL_MAIN ? channel : nullptr;
}

}  // namespace

void ChannelList::MarkAllSeen() {
    wxCriticalSectionLocker locker(TickerApp::Get().networkLock);
    for (const ChannelPtr& channel : channels) {
        channel->MarkAllSeen();
    }
}

bool ChannelList::TickerNextItem(bool crossChannels) {
    wxCriticalSectionLocker locker(TickerApp::Get().networkLock);
    Channel* channel = SteppableChannel(*this, tickerChannel);
    if (channel == nullptr) {
        return false;
    }
    ++tickerItem;
    if (static_cast<unsigned>(tickerItem) < channel->items.size()) {
        return true;
    }
    if (crossChannels) {
        return TickerNextChannel(false);
    }
    tickerItem = 0;
    return true;
}

bool ChannelList::TickerPrevItem(bool crossChannels) {
    wxCriticalSectionLocker locker(TickerApp::Get().networkLock);
    const Channel* channel = SteppableChannel(*this, tickerChannel);
    if (channel == nullptr) {
        return false;
    }
    // A feed that shortened leaves the item past its end: step back from the end.
    const int itemCount = static_cast<int>(channel->items.size());
    if (tickerItem > itemCount) {
        tickerItem = itemCount;
    }
    if (tickerItem == 0) {
        if (crossChannels) {
            TickerPrevChannel(false);
        }
        const Channel* now = At(tickerChannel);
        tickerItem = now != nullptr ? static_cast<int>(now->items.size()) - 1 : -1;
    } else {
        --tickerItem;
    }
    return true;
}

bool ChannelList::TickerNextNewItem(bool crossChannels) {
    if (!TickerNextItem(crossChannels)) {
        return false;
    }
    Channel* channel = At(tickerChannel);
    return channel != nullptr && channel->IsItemNew(tickerItem);
}

namespace {

// Walks the channel index one step at a time, wrapping around the list, until a
// qualifying channel is reached or every channel was tried once.
bool SearchChannel(ChannelList& list, int direction) {
    const int count = list.Count();
    list.tickerItem = 0;
    // A channel index left outside the list by a removal starts the walk at an end.
    if (list.tickerChannel < 0 || list.tickerChannel > count) {
        list.tickerChannel = direction > 0 ? count - 1 : count;
    }
    for (int step = 0; step < count; ++step) {
        if (direction > 0) {
            list.tickerChannel = list.tickerChannel + 1 >= count ? 0 : list.tickerChannel + 1;
        } else {
            list.tickerChannel = list.tickerChannel <= 0 ? count - 1 : list.tickerChannel - 1;
        }
        if (QualifiesForTicker(list.At(list.tickerChannel))) {
            return true;
        }
    }
    return false;
}

bool StepChannel(ChannelList& list, bool takeListLock, int direction) {
    if (list.channels.empty()) {
        return false;
    }
    if (takeListLock) {
        list.lock.Enter();
    }
    bool reached = false;
    try {
        reached = SearchChannel(list, direction);
    } catch (const std::exception&) {
        reached = false;
    }
    if (takeListLock) {
        list.lock.Leave();
    }
    return reached;
}

}  // namespace

bool ChannelList::TickerNextChannel(bool takeListLock) {
    return StepChannel(*this, takeListLock, +1);
}

bool ChannelList::TickerPrevChannel(bool takeListLock) {
    return StepChannel(*this, takeListLock, -1);
}
