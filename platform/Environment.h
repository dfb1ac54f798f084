#pragma once

#include <string>

// The process environment, read the way the desktop's conventions read it.

// The variable's value; "" when it is not set.
std::string EnvironmentValue(const char* name);

// The user's home folder: HOME, or, when that is unset or empty, the account's home from
// the password database; "" when neither gives one.
std::string HomeFolder();

// The user's own XDG base folder named by `variable` (XDG_CONFIG_HOME, XDG_DATA_HOME): its
// value when that is an absolute path, else the home folder followed by `underHome` (such
// as "/.config").
std::string XdgUserFolder(const char* variable, const char* underHome);
