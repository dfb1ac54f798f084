#pragma once

#include <string>

// File helpers shared by the core. Paths are UTF-8; contents are bytes.

bool FileExists(const std::string& path);

// Reads the whole file in one go. False when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& contents);

// Writes the bytes into a temporary file beside the target, which then replaces the
// target in one step: a reader finds the old content or the new, never no file. On failure
// the target keeps its old content and no temporary file is left.
bool WriteFileAtomically(const std::string& path, const std::string& contents);

// Reads a text file line by line and appends every line (without its line break)
// followed by `join`. A missing file gives "".
std::string ReadLinesJoined(const std::string& path, const std::string& join);
