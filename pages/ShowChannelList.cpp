#include "feeds/ChannelList.h"
#include "pages/PageTemplate.h"

// Saving the channels also rebuilds the channel-list page, which is then shown.
void ChannelList::ShowChannelList(PagePane* pane) {
    ShowPage(pane, listPagePath + ".htm", SaveChannels());
}
