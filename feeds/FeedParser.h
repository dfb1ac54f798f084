#pragma once

#include <string>

class Channel;

// The pattern matchers a parse runs on. The program uses FastMatchers; the same parse
// on the POSIX engine's matchers serves as the reference in tests and the benchmark.
struct FeedMatchers {
    std::string (*tagContent)(const std::string& text, const std::string& tag,
                              const std::string& inner, int group);
    std::string (*exactTagContent)(const std::string& text, const std::string& tag,
                                   const std::string& inner, int group);
    std::string (*tagAttribute)(const std::string& text, const std::string& tag,
                                const std::string& attribute, const std::string& inner, int group);
    bool (*hasChannelTag)(const std::string& text);
    bool (*declaredEncoding)(const std::string& text, std::string& encoding);
};

extern const FeedMatchers FastMatchers;

// Channel::Parse with the given matchers.
int ParseFeed(Channel& channel, const std::string& text, bool withItems,
              const FeedMatchers& matchers);
