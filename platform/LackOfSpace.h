#pragma once

#include <string>

// A disk (or a quota) that fills during a run leaves every page and download unwritten,
// and the old pages would look current: the user is told, once a run, as every later
// write fails the same way.

// Whether a failed write failed for lack of space.
bool IsLackOfSpace(int error);

// Tells the user, the first time in a run, that files cannot be written in the folder.
void TellLackOfSpace(const std::string& folder);

// A new run as far as the message goes: for tests, which run the program many times in
// one process.
void ForgetToldLackOfSpace();
