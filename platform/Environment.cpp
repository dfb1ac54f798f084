#include "platform/Environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string HomeFolder() {
    const std::string home = EnvironmentValue("HOME");
    if (!home.empty()) {
        return home;
    }
    // Without HOME (a service, a stripped environment) the settings, the data and the lock
    // still go to the account's home, not to folders under "/".
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry;
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr) {
        return "";
    }
    return found->pw_dir;
}

std::string XdgUserFolder(const char* variable, const char* underHome) {
    const std::string folder = EnvironmentValue(variable);
    if (!folder.empty() && folder[0] == '/') {
        return folder;
    }
    return HomeFolder() + underHome;
}
