#pragma once

#include <functional>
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

// What a parse needs of the program around it, handed in so that a parse can run (in tests,
// the fuzzer and the benchmark) without the application, its configuration or a network.
struct FeedSurroundings {
    // Item links that contain it are the portal's own and carry its "bv" tag.
    std::string portalDomain;
    // The tag's value, code page 1250; asked once per parse, when a portal link is met.
    std::function<std::string()> portalTag;
    // Stores the picture at `url` in the file `path`; false when it could not.
    std::function<bool(const std::string& path, const std::string& url)> fetchPicture;
};

// The program's own: PortalDomain, the configured tag and the channel list's download.
FeedSurroundings ProgramSurroundings();

// Channel::Parse with the given matchers and surroundings.
int ParseFeed(Channel& channel, const std::string& text, bool withItems,
              const FeedMatchers& matchers, const FeedSurroundings& surroundings);
