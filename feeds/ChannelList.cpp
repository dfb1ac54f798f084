/*
 * Bounds-checked access by index, and the built-in pair tests, which look for the index framed by
 * commas in builtinMains.
 */
#include "feeds/ChannelList.h"

ChannelList::ChannelList() {
    urlMap.reserve(100);
}

ChannelList::~ChannelList() = default;

Channel* ChannelList::At(int index) const {
    return index >= 0 && index < Count() ? channels[index].get() : nullptr;
}

bool ChannelList::IsBuiltinMain(int index) const {
    return builtinMains.find("," + std::to_string(index) + ",") != std::string::npos;
}

// Partners follow their main: mains 1 and 3 make 2 and 4 partners.
bool ChannelList::IsPartner(int index) const {
    return IsBuiltinMain(index - 1);
}
