#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Folders.h"

InstanceLock::~InstanceLock() {
    if (fd >= 0) {
        close(fd);
    }
}

InstanceLock::State InstanceLock::Take(const std::string& folder, const std::string& name) {
    if (fd >= 0) {
        return State::Held;
    }
    if (!FolderExists(folder)) {
        MakeFolders(folder, 0700);
    }
    // Closed on exec: a browser the program opens must not hold the lock after it.
    const std::string path = folder + "/" + name;
    int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0 && (errno == EACCES || errno == EROFS)) {
        // A lock file made earlier still locks in a folder that has turned read-only.
        file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (file < 0) {
        return State::Unavailable;
    }
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        const bool elsewhere = errno == EWOULDBLOCK;
        close(file);
        return elsewhere ? State::HeldElsewhere : State::Unavailable;
    }
    fd = file;
    return State::Held;
}
