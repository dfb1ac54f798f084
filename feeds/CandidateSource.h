#pragma once

#include <string>

class ChannelList;

// The one way a feed that the user names enters the channel list. A candidate channel
// (state CHANNEL_CANDIDATE, label "test") downloads and parses the feed at the URL, taken
// exactly as given; when it reads as RSS (new content or unchanged) it is added as a user
// channel, and true is returned. A feed the list already follows is accepted and adds
// nothing. Anything else is refused: false, and the list is unchanged.
bool TestCandidateSource(ChannelList& list, const std::string& url);

// An address as the user typed or pasted it, without the blanks around it.
std::string TrimmedAddress(const std::string& typed);
