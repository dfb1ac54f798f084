#pragma once

#include <string>

class Channel;

// Everything a parse writes into a channel (header fields, items, new items, the size of
// the seen map) and its result, as one text that two parses can be compared by.
std::string ChannelSnapshot(const Channel& channel, int result);
