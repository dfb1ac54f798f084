#pragma once

#include <string>

// A disk (or a quota) that fills, a file system mounted read-only, a data folder of another
// user or one that cannot be made: every page and download fails the same way from then
// on, and the old pages would look current. The user is told once, naming the folder and
// the reason; a later failure is told again only once a file or folder that failed has
// been written or made since, so a failure that stays is told once a run.

// Why a file or folder could not be read, written or made, in Polish words, as the start
// of a sentence.
std::string ErrorReason(int error);

// Whether a failed write failed for lack of space.
bool IsLackOfSpace(int error);

// The folder of the program's data (pages, downloads, templates): a write there that fails
// for a reason the user can mend is told, as the news would look current while it is not.
// Elsewhere (settings, keys, the autostart entry, which tell their own failures or none)
// only a full disk is.
void SetDataFolder(const std::string& folder);

// A write of `target` failed with the error number: told to the user, unless a failure is
// being told already, when it failed for lack of space, or in the data folder for another
// reason the user can mend (a read-only file system, no permission).
void NoteWriteFailure(const std::string& target, int error);

// A folder of the program's data that cannot be made: told the same way.
void NoteFolderNotMade(const std::string& folder, int error);

// A file written or a folder made: when it failed before, writes succeed again and the
// next failure is told.
void NoteWritten(const std::string& path);

// A new run as far as the message goes: for tests, which run the program many times in
// one process.
void ForgetToldWriteFailure();
