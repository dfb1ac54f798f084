/*
 * Keeps the last content written or downloaded for each path in a process-wide map, so a read that
 * finds the file gone can put it back. WriteKeptFile and KeepFileContent fill the map,
 * ReadKeptFile falls back on it, and ForgetKeptFiles empties it.
 */
#include "app/KeptFiles.h"

#include <cerrno>
#include <map>

#include "app/CacheFolders.h"
#include "platform/Files.h"

namespace {

std::map<std::string, std::string>& Kept() {
    static std::map<std::string, std::string> kept;
    return kept;
}

}  // namespace

bool WriteKeptFile(const std::string& path, const std::string& content) {
    Kept()[path] = content;
    return WriteFileAtomically(path, content);
}

void KeepFileContent(const std::string& path) {
    std::string content;
    if (ReadWholeFile(path, content)) {
        Kept()[path] = content;
    }
}

bool ReadKeptFile(const std::string& path, std::string& content, int* error) {
    int failure = 0;
    if (ReadWholeFile(path, content, &failure)) {
        failure = 0;
    } else if (failure == ENOENT && Kept().count(path) != 0) {
        content = Kept()[path];
        // The folder it was in may have gone with it.
        RestoreMissingDataFolders();
        WriteFileAtomically(path, content);
        failure = 0;
    }
    if (error != nullptr) {
        *error = failure;
    }
    return failure == 0;
}

void ForgetKeptFiles() {
    Kept().clear();
}
