#include "platform/Environment.h"

#include <cstdlib>

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string XdgUserFolder(const char* variable, const char* underHome) {
    const std::string folder = EnvironmentValue(variable);
    if (!folder.empty() && folder[0] == '/') {
        return folder;
    }
    return EnvironmentValue("HOME") + underHome;
}
