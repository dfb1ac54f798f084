#include "feeds/CandidateSource.h"

#include <memory>

#include "feeds/ChannelList.h"

bool TestCandidateSource(ChannelList& list, const std::string& url) {
    auto candidate = std::make_shared<Channel>(url, "test", CHANNEL_CANDIDATE);
    if (!IsFeedRead(candidate->Update(UPDATE_PLAIN))) {
        return false;
    }
    // A duplicate is dropped with the candidate; the channel already in the list stays.
    list.AddUserChannel(std::move(candidate));
    return true;
}

std::string TrimmedAddress(const std::string& typed) {
    const char* const blanks = " \t\r\n\f\v";
    const size_t first = typed.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return std::string();
    }
    return typed.substr(first, typed.find_last_not_of(blanks) - first + 1);
}
