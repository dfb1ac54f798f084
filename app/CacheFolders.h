#pragma once

#include <string>

// Where the program keeps its cache: the configured folder when it exists, else
// APPDATA when set, else the XDG data home, else the home folder; then "/Brolavek/".
// Empty arguments mean "not available".
std::string ChooseCacheRoot(const std::string& configuredFolder, const std::string& appData,
                            const std::string& xdgDataHome, const std::string& home);

// The same choice from the environment of this process.
std::string ChooseCacheRootFromEnvironment(const std::string& configuredFolder);

// Creates the folder when it does not exist (with any missing parents). A folder that
// cannot be made is told to the user (LackOfSpace); false then.
bool MakeFolder(const std::string& path);

// The installation's data folder: BROLAVEK_DATA_DIR when set, else the installed one.
std::string InstalledDataDir();

// Copies every file of the installation's "pliki/" that the data folder lacks, and the
// default style sheet when the style folder lacks it. Existing files are never touched.
void CopyMissingDataFiles(const std::string& installedDir, const std::string& filesDir,
                          const std::string& styleDir);

// The start-up step that makes the cache root, the data and style folders (CacheRoot,
// FilesDir, StyleDir) and copies into them the installed files they lack. False when a
// folder could not be made.
bool MakeDataFolders();

// The same step again when the data or style folder has gone while the program runs (a
// cleaning tool, a user tidying up): done before anything is written there, so that pages
// find their templates, pictures and style sheet.
void RestoreMissingDataFolders();

// Removes the temporary files that a killed run left where the program writes: beside the
// configuration and key file, the autostart entry, and in the data and style folders. Only
// the program's own, known by their names; call it once no other copy can be running.
void RemoveLeftoversOfKilledRun(const std::string& filesDir, const std::string& styleDir);
