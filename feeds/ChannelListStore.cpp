/*
 * Loads the channel list from cache files and the configuration, stores the user channels back,
 * and adds, finds and removes channels under the list lock. Loading builds the fixed layout in
 * order: the alert channel, then two built-in pairs, then the stored user URLs. AddChannel keeps
 * urlMap and channels in step.
 */
#include <wx/config.h>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "app/ConfigKeys.h"
#include "feeds/ChannelFiles.h"
#include "feeds/ChannelList.h"

namespace {

// Reads the URLs of the user's channels in the order in which they were saved. URLs are
// read as stored: a "$" in a feed address is not an environment variable. Blanks that a
// hand edit left around an address are no part of it.
std::vector<std::string> ReadUserChannelUrls() {
    std::vector<std::string> urls;
    for (const std::string& name : EntryNamesInWrittenOrder(Key::ChannelGroup)) {
        const std::string url = ReadStoredText(name);
        const size_t first = url.find_first_not_of(" \t");
        urls.push_back(first == std::string::npos
                           ? ""
                           : url.substr(first, url.find_last_not_of(" \t") - first + 1));
    }
    return urls;
}

ChannelPtr LoadedChannel(const std::string& url, int state, bool withItems) {
    auto channel = std::make_shared<Channel>(url, "", state);
    channel->LoadFromCache(withItems);
    return channel;
}

}  // namespace

bool ChannelList::LoadChannels(bool withItems) {
    wxCriticalSectionLocker locker(lock);
    AppConfig->SetPath(Key::ChannelGroup);

    AddChannel(LoadedChannel(alertUrl, CHANNEL_ALERT, withItems));

    const long choice = ReadNumber(Key::StartChannelAbsolute, START_BOTH);
    for (int pair = 0; pair < 2; ++pair) {
        // A choice above START_SPORT enables both pairs; otherwise only the pair whose index
        // equals the choice is enabled, 0 being news.
        const bool enabled = choice > START_SPORT || choice == pair;
        ChannelPtr main = LoadedChannel(BuiltinFeedUrls[2 * pair],
                                        enabled ? CHANNEL_MAIN : CHANNEL_DISABLED, withItems);
        ChannelPtr partner = main->CreatePartner(false, BuiltinFeedUrls[2 * pair + 1],
                                                 enabled ? CHANNEL_PARTNER : CHANNEL_DISABLED);
        AddChannel(main);
        // Count() - 1 is the main just added: 1, then 3, when no URL repeats.
        builtinMains += "," + std::to_string(Count() - 1) + ",";
        AddChannel(partner);
    }

    for (const std::string& url : ReadUserChannelUrls()) {
        // Duplicates are skipped before their cache is read.
        if (urlMap.count(url) == 0) {
            AddChannel(LoadedChannel(url, CHANNEL_USER, withItems));
        }
    }
    AppConfig->SetPath("/");
    return true;
}

bool ChannelList::SaveChannels() {
    wxCriticalSectionLocker locker(lock);
    if (AppConfig->HasGroup(Key::ChannelGroupTemp)) {
        AppConfig->DeleteGroup(Key::ChannelGroupTemp);
    }
    // Only user channels are written, each under its id; the others come back from fixed URLs at
    // load.
    for (int i = FIRST_USER_CHANNEL; i < Count(); ++i) {
        WriteText(std::string(Key::ChannelGroupTemp) + "/" + std::to_string(channels[i]->id),
                  channels[i]->url);
    }
    if (AppConfig->HasGroup(Key::ChannelGroup)) {
        AppConfig->DeleteGroup(Key::ChannelGroup);
    }
    // Without user channels no temporary group exists, so the channel group stays deleted.
    if (AppConfig->HasGroup(Key::ChannelGroupTemp)) {
        AppConfig->RenameGroup(Key::ChannelGroupTemp, Key::ChannelGroup);
    }
    // One write to disk for the whole change: the file holds the old list or the new one.
    CommitConfig();
    return BuildChannelListPage();
}

int ChannelList::AddChannel(ChannelPtr channel) {
    wxCriticalSectionLocker locker(lock);
    // On a duplicate the passed channel is released when this parameter goes out of scope.
    if (urlMap.count(channel->url) != 0) {
        return ADD_DUPLICATE;
    }
    urlMap[channel->url] = channel.get();
    channels.push_back(std::move(channel));
    return ADD_OK;
}

int ChannelList::FindChannel(const std::string& url) const {
    // The search starts at 1, so the alert channel is never found and 0 means not found.
    for (int i = 1; i < Count(); ++i) {
        if (channels[i]->url == url) {
            return i;
        }
    }
    return 0;
}

int ChannelList::RemoveChannel(int index) {
    wxCriticalSectionLocker locker(lock);
    // Alert, built-in and out-of-range indexes are ignored but still report REMOVE_OK.
    if (index < FIRST_USER_CHANNEL || index >= Count()) {
        return REMOVE_OK;
    }
    // This copy keeps the channel alive while its files and its map entry are removed.
    const ChannelPtr channel = channels[index];
    DeleteChannelFiles(*channel);
    urlMap.erase(channel->url);
    channels.erase(channels.begin() + index);
    return REMOVE_OK;
}
