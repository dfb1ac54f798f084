#include "platform/LackOfSpace.h"

#include <cerrno>
#include <set>

#include <wx/log.h>

#include "platform/Folders.h"

namespace {

// The files and folders that failed since the user was told; empty while nothing is told.
std::set<std::string> failedSinceTold;
// Where the pages and downloads go (ending in "/"); "" until it is set.
std::string dataFolder;

bool InDataFolder(const std::string& path) {
    return !dataFolder.empty() && path.compare(0, dataFolder.size(), dataFolder) == 0;
}

}  // namespace

std::string ErrorReason(int error) {
    switch (error) {
        case ENOSPC:
            return "Brak miejsca na dysku";
        case EDQUOT:
            return "Brak miejsca na dysku (wyczerpany limit użytkownika)";
        case EROFS:
            return "Dysk jest tylko do odczytu";
        case EACCES:
        case EPERM:
            return "Brak uprawnień do zapisu";
        case EEXIST:
        case ENOTDIR:
            return "W miejscu folderu jest plik";
        case ELOOP:
            return "Dowiązania symboliczne tworzą pętlę";
        case ENAMETOOLONG:
            return "Za długa ścieżka";
        case ENOENT:
            return "Folder zniknął lub został usunięty";
        case EIO:
            return "Błąd odczytu lub zapisu na dysku";
        case EISDIR:
            return "W miejscu pliku jest folder";
        case EFBIG:
            return "Plik jest za duży";
        case EMLINK:
            return "Folder nie pomieści więcej podfolderów";
        case EMFILE:
        case ENFILE:
            return "Otwarto za dużo plików";
        case ENOMEM:
            return "Brak pamięci";
        case EBUSY:
        case ETXTBSY:
            return "Plik lub folder jest zajęty";
        case ESTALE:
            return "Dysk sieciowy przestał odpowiadać";
        case ENXIO:
        case ENODEV:
            return "Urządzenie jest niedostępne";
        default:
            return "Nieznany błąd systemu (nr " + std::to_string(error) + ")";
    }
}

namespace {

void Tell(const std::string& place, const std::string& what) {
    const bool told = !failedSinceTold.empty();
    failedSinceTold.insert(place);
    if (told) {
        return;
    }
    // Told also where the caller keeps the toolkit's own remarks quiet (a download does).
    const bool logging = wxLog::EnableLogging(true);
    wxLogError("%s", wxString::FromUTF8(what + " Wiadomości mogą być nieaktualne."));
    wxLog::EnableLogging(logging);
}

}  // namespace

bool IsLackOfSpace(int error) {
    return error == ENOSPC || error == EDQUOT;
}

void SetDataFolder(const std::string& folder) {
    dataFolder = folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

void NoteWriteFailure(const std::string& target, int error) {
    const bool mendable = error == EROFS || error == EACCES || error == EPERM;
    if (IsLackOfSpace(error) || (mendable && InDataFolder(target))) {
        Tell(target, ErrorReason(error) + ": nie można zapisać plików w folderze „" +
                         FolderOf(target) + "”.");
    }
}

void NoteFolderNotMade(const std::string& folder, int error) {
    const size_t end = folder.find_last_not_of('/');
    const std::string named = end == std::string::npos ? folder : folder.substr(0, end + 1);
    // A link on the way that leads to a folder gone (moved, unmounted, deleted) stands
    // where the folder would be made: the user is told where it leads.
    const std::string missing = MissingLinkTarget(named);
    const std::string reason =
        missing.empty() ? ErrorReason(error)
                        : "Brak folderu „" + missing + "”, do którego prowadzi dowiązanie";
    Tell(folder, reason + ": nie można utworzyć folderu „" + named + "”.");
}

void NoteWritten(const std::string& path) {
    if (failedSinceTold.count(path) != 0) {
        failedSinceTold.clear();
    }
}

void ForgetToldWriteFailure() {
    failedSinceTold.clear();
}
