/*
 * Takes away the two file-permission overrides. PermissionsApply clears them from the calling
 * thread's effective set and keeps the permitted set, so the destructor can put them back. The
 * other function drops them from the bounding set for programs started later.
 */
#include "tests/support/Permissions.h"

#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

__user_cap_header_struct ThisThread() {
    return {_LINUX_CAPABILITY_VERSION_3, 0};
}

}  // namespace

PermissionsApply::PermissionsApply() {
    __user_cap_header_struct header = ThisThread();
    // Nothing changes when capget fails or neither override is effective.
    if (syscall(SYS_capget, &header, saved) != 0 || (saved[0].effective & kOverrides) == 0) {
        return;
    }
    __user_cap_data_struct reduced[2] = {saved[0], saved[1]};
    reduced[0].effective &= ~kOverrides;
    changed = syscall(SYS_capset, &header, reduced) == 0;
}

PermissionsApply::~PermissionsApply() {
    if (changed) {
        __user_cap_header_struct header = ThisThread();
        syscall(SYS_capset, &header, saved);
    }
}

void ApplyPermissionsToStartedPrograms() {
    if (geteuid() == 0) {
        prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
        prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
    }
}
