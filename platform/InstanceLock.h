#pragma once

#include <string>

// A lock that one process at a time holds: an exclusive lock on an open file, held while
// the file stays open. The system lets it go when the process ends, however it ends (a
// crash, a kill, a power cut), so a lock left by a copy that is gone never stops a later
// start, whatever process got its process number since. Programs the holder starts do not
// inherit it.
class InstanceLock {
  public:
    enum class State {
        Held,           // this process holds it
        HeldElsewhere,  // another process holds it
        Unavailable,    // its file cannot be opened or made
    };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock on the file `name` in `folder`, making the folder (for the user alone)
    // and the empty file when missing. Nothing is ever written into the file.
    State Take(const std::string& folder, const std::string& name);

  private:
    int fd = -1;
};
