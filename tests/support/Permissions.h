#pragma once

#include <linux/capability.h>

// Tests of files that may not be read or written. Run as root, as the tests may be, the
// process may read and write any file whatever its permissions; these take away the
// capabilities that let it, so that permissions apply as they do for a user. For any other
// user they change nothing.

// While it lives, permissions apply to the calling thread.
class PermissionsApply {
  public:
    PermissionsApply();
    ~PermissionsApply();
    PermissionsApply(const PermissionsApply&) = delete;
    PermissionsApply& operator=(const PermissionsApply&) = delete;

  private:
    __user_cap_data_struct saved[2] = {};
    bool changed = false;
};

// From now on, permissions apply to every program this process starts. Cannot be undone.
void ApplyPermissionsToStartedPrograms();
