#pragma once

#include <string>
#include <vector>

// Folder helpers shared by the core. Paths are UTF-8.

// The folder a path lies in: what comes before its last "/" ("/" for a path right under
// the root, "." for a bare name).
std::string FolderOf(const std::string& path);

// Whether the path names a folder (a link to one counts).
bool FolderExists(const std::string& path);

// Makes the folder with every missing folder above it, each with `mode` (less the umask).
// True when the folder is there afterwards; otherwise `error`, when given, gets the error
// number of the step that failed (EEXIST or ENOTDIR where a file stands in the way).
bool MakeFolders(const std::string& path, unsigned mode, int* error = nullptr);

// Where the first symbolic link on the way to `path` that leads to nothing leads (its
// chain of links followed); "" when no such link lies on the way.
std::string MissingLinkTarget(const std::string& path);

// The names of the regular files in the folder (links followed), in no particular order;
// none when it cannot be read.
std::vector<std::string> FileNamesIn(const std::string& folder);

// Removes a file; false when it could not be removed.
bool RemoveFile(const std::string& path);
