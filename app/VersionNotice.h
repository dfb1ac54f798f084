#pragma once

#include <string>

// The version feed announced `announced` (code page 1250). Decides whether the notice is
// shown at this start: at once for a version not announced before, else at every fifth
// start; keeps "nowaWersja" and "liczW" accordingly. False, writing nothing, when the
// announced version is the installed one: "wersja", or the running program's version
// while "wersja" is unset or empty.
bool TakeVersionAnnouncement(const std::string& announced);
