#pragma once

// Set while ChannelList::BuildBottomPage runs, so that a call arriving in the middle of a
// build (from a handler run while events are dispatched) does nothing.
extern bool BottomPageBusy;
