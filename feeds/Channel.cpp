/*
 * Gives each channel an id made from a hash of its URL, and builds the names of its files in the
 * data folder from that id.
 */
#include "feeds/Channel.h"

#include <utility>

#include "app/AppValues.h"

int32_t HashString(const std::string& text) {
    uint32_t h = 5381;
    for (char c : text) {
        // A byte above 0x7F adds a wrapped negative: 0xE9 becomes -23, so the step is h*33 - 23
        // modulo 2^32.
        h = h * 33u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    }
    return static_cast<int32_t>(h);
}

Channel::Channel(std::string feedUrl, std::string feedLabel, int startState)
    : state(startState),
      url(std::move(feedUrl)),
      label(std::move(feedLabel)),
      id(HashString(url)) {}

std::string Channel::GetCacheFileName(const std::string& extension,
                                      const std::string& prefix) const {
    return FilesDir + prefix + std::to_string(id) + "." + extension;
}
