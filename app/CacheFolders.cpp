/*
 * Decides where the program's cache lives and prepares it. ChooseCacheRoot picks the base folder;
 * MakeDataFolders creates the root, data and style folders and copies in the installed files they
 * lack; RestoreMissingDataFolders repeats that if the folders vanish later. All three rely on
 * start-up having set CacheRoot, FilesDir and StyleDir first. RemoveLeftoversOfKilledRun clears
 * stale temporary files from the folders the program writes to.
 */
#include "app/CacheFolders.h"

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "platform/Autostart.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/LackOfSpace.h"

namespace {

// A file already at the destination is kept, and a source that cannot be read is skipped without a
// message.
void CopyIfMissing(const std::string& from, const std::string& to) {
    std::string bytes;
    if (!FileExists(to) && ReadWholeFile(from, bytes)) {
        WriteFileAtomically(to, bytes);
    }
}

}  // namespace

std::string ChooseCacheRoot(const std::string& configuredFolder, const std::string& appData,
                            const std::string& xdgDataHome, const std::string& home) {
    std::string root;
    // A configured folder that does not exist is passed over, not created. For example, with
    // "/mnt/usb" absent, APPDATA empty and the XDG home "/home/u/.local/share", the result is
    // "/home/u/.local/share/Brolavek/".
    if (!configuredFolder.empty() && FolderExists(configuredFolder)) {
        root = configuredFolder;
    } else if (!appData.empty()) {
        root = appData;
    } else if (!xdgDataHome.empty()) {
        root = xdgDataHome;
    } else {
        root = home;
    }
    // With all four arguments empty the result is "/Brolavek/".
    return root + "/Brolavek/";
}

std::string ChooseCacheRootFromEnvironment(const std::string& configuredFolder) {
    const std::string home = HomeFolder();
    std::string xdgDataHome = EnvironmentValue("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules require. The default is
    // then built from the home folder, or left empty when there is none.
    if (xdgDataHome.empty() || xdgDataHome[0] != '/') {
        xdgDataHome = home.empty() ? "" : home + "/.local/share";
    }
    return ChooseCacheRoot(configuredFolder, EnvironmentValue("APPDATA"), xdgDataHome, home);
}

bool MakeFolder(const std::string& path) {
    int error = 0;
    if (!MakeFolders(path, 0777, &error)) {
        NoteFolderNotMade(path, error);
        return false;
    }
    NoteWritten(path);
    return true;
}

std::string InstalledDataDir() {
    const std::string configured = EnvironmentValue("BROLAVEK_DATA_DIR");
    // An empty variable counts as unset.
    return configured.empty() ? BROLAVEK_INSTALL_DATA_DIR : configured;
}

void CopyMissingDataFiles(const std::string& installedDir, const std::string& filesDir,
                          const std::string& styleDir) {
    for (const std::string& name : FileNamesIn(installedDir + "/pliki")) {
        CopyIfMissing(installedDir + "/pliki/" + name, filesDir + name);
    }
    CopyIfMissing(installedDir + "/style/def.css", styleDir + "def.css");
}

void RemoveLeftoversOfKilledRun(const std::string& filesDir, const std::string& styleDir) {
    for (const std::string& folder :
         {FolderOf(ConfigFilePath()), FolderOf(AutostartEntryPath()), filesDir, styleDir}) {
        RemoveLeftoverTemporaryFiles(folder);
    }
}

bool MakeDataFolders() {
    SetDataFolder(CacheRoot);
    // A failure here does not stop the step: the result depends only on the two folders below,
    // whose making creates any missing parents.
    MakeFolder(CacheRoot);
    // Through &&, StyleDir is not tried when FilesDir fails, and nothing is copied unless both
    // folders exist.
    const bool made = MakeFolder(FilesDir) && MakeFolder(StyleDir);
    if (made) {
        CopyMissingDataFiles(InstalledDataDir(), FilesDir, StyleDir);
    }
    return made;
}

void RestoreMissingDataFolders() {
    // Before start-up has chosen them the folders are relative names: nothing to restore.
    if (!CacheRoot.empty() && (!FolderExists(FilesDir) || !FolderExists(StyleDir))) {
        MakeDataFolders();
    }
}
