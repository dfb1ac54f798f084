#include "feeds/ChannelFiles.h"

#include "app/AppValues.h"
#include "feeds/Channel.h"
#include "platform/Files.h"
#include "platform/Folders.h"

void DeleteChannelFiles(const Channel& channel) {
    // The channel's files are its id, a dot and an extension.
    const std::string prefix = std::to_string(static_cast<long>(channel.id)) + ".";
    for (const std::string& name : FileNamesIn(FilesDir)) {
        // A file being written now belongs to its writer, which commits or discards it: a
        // channel added again with the same address may be downloading into it. One that
        // cannot be deleted stays; the removal goes on.
        if (name.compare(0, prefix.size(), prefix) == 0 && !IsTemporaryFileName(name)) {
            RemoveFile(FilesDir + name);
        }
    }
}
