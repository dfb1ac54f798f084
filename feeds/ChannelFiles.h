#pragma once

class Channel;

// Deletes the channel's files in the data folder: every file named by its id followed by
// "." (the cached feed, the items page, the channel image). The enclosure picture, whose
// name begins with "Z", stays.
void DeleteChannelFiles(const Channel& channel);
