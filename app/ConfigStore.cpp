#include "app/ConfigStore.h"

#include <cerrno>

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>

#include "app/ConfigText.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/LackOfSpace.h"

namespace {

// A real configuration holds a few KiB: a file far larger is damage, neither loaded (it
// would take the memory and minutes) nor written over.
constexpr size_t kLargestFile = 1024 * 1024;

// What went wrong, in words a user can act on; `folder` is the one the file is kept in.
std::string ProblemText(int error, const std::string& folder) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "brak uprawnień";
        case EROFS:
            return "dysk tylko do odczytu";
        case EISDIR:
            return "w miejscu pliku jest folder";
        case ENOENT:
        case ENOTDIR:
            return "brak folderu „" + folder + "”";
        case ELOOP:
            return "dowiązania symboliczne tworzą pętlę";
        case EIO:
            return "błąd dysku";
        case EFBIG:
            return "plik jest uszkodzony: ma ponad 1 MiB";
        case ENXIO:
            return "plik jest uszkodzony: to nie jest zwykły plik";
        default:
            return "błąd systemu nr " + std::to_string(error);
    }
}

wxString Quoted(const std::string& path) {
    return wxString::FromUTF8("„" + path + "”");
}

}  // namespace

std::string LineRanges(const std::vector<size_t>& lines, size_t most) {
    std::string text;
    size_t shown = 0;
    for (size_t i = 0; i < lines.size();) {
        size_t last = i;
        while (last + 1 < lines.size() && lines[last + 1] == lines[last] + 1) {
            ++last;
        }
        if (shown == most) {
            return text + ", …";
        }
        text += (shown++ == 0 ? "" : ", ") + std::to_string(lines[i]);
        if (last > i) {
            text += "–" + std::to_string(lines[last]);
        }
        i = last + 1;
    }
    return text;
}

bool ConfigStore::ReadStamped(const std::string& path, std::string& bytes, FileStamp& stamp,
                              int& error) {
    // Stamped before it is read: a change made while it is read shows at the next look.
    stamp = StampOf(path);
    return ReadWholeFile(path, bytes, &error, kLargestFile);
}

ConfigStore* ConfigStore::Open(const std::string& path) {
    std::string bytes;
    FileStamp stamp;
    int error = 0;
    const bool read = ReadStamped(path, bytes, stamp, error);
    const ConfigText text(read ? bytes : "");
    const std::string readable = text.ReadableText();
    wxMemoryInputStream stream(readable.data(), readable.size());
    ConfigStore* store = nullptr;
    {
        // The lines are those that can be read: what the toolkit might still remark on
        // them is no news for the user.
        wxLogNull quiet;
        store = new ConfigStore(path, stream);
    }
    if (read) {
        store->known = stamp;
        store->knownBytes = bytes;
    }
    if (!read && error != ENOENT) {
        store->TellNotKept(true, error);
    } else if (!text.UnreadableLines().empty()) {
        store->TellDamaged(text.UnreadableLines());
    }
    return store;
}

ConfigStore::ConfigStore(const std::string& filePath, wxInputStream& readable)
    : wxFileConfig(readable, wxConvUTF8), path(filePath) {}

void ConfigStore::Locate(const wxString& key, std::string& group, std::string& name) const {
    const std::string relative = key.utf8_string();
    const std::string full = !relative.empty() && relative[0] == '/'
                                 ? relative
                                 : GetPath().utf8_string() + "/" + relative;
    const size_t slash = full.rfind('/');
    group = NormalGroupPath(full.substr(0, slash));
    name = full.substr(slash + 1);
}

void ConfigStore::Note(Change change) {
    // A later value of the same key makes an earlier one pointless, up to a change of
    // whole groups, which the later one may depend on.
    if (change.kind == Change::Set || change.kind == Change::Delete) {
        for (size_t i = changes.size(); i-- > 0;) {
            const Change& earlier = changes[i];
            if (earlier.kind == Change::RemoveGroup || earlier.kind == Change::MoveGroup) {
                break;
            }
            if (earlier.group == change.group && earlier.name == change.name) {
                changes.erase(changes.begin() + static_cast<long>(i));
            }
        }
    }
    changes.push_back(std::move(change));
}

bool ConfigStore::DoWriteString(const wxString& key, const wxString& value) {
    std::string group, name;
    Locate(key, group, name);
    if (!wxFileConfig::DoWriteString(key, value)) {
        return false;
    }
    if (!name.empty()) {
        Note({Change::Set, group, name, value.utf8_string()});
    }
    return true;
}

bool ConfigStore::RenameEntry(const wxString& oldName, const wxString& newName) {
    std::string group, from, to;
    Locate(oldName, group, from);
    Locate(newName, group, to);
    wxString value;
    if (!wxFileConfig::DoReadString(oldName, &value) ||
        !wxFileConfig::RenameEntry(oldName, newName)) {
        return false;
    }
    Note({Change::Set, group, to, value.utf8_string()});
    Note({Change::Delete, group, from, ""});
    return true;
}

bool ConfigStore::RenameGroup(const wxString& oldName, const wxString& newName) {
    std::string group, from, to;
    Locate(oldName, group, from);
    Locate(newName, group, to);
    if (!wxFileConfig::RenameGroup(oldName, newName)) {
        return false;
    }
    Note({Change::MoveGroup, NormalGroupPath(group + "/" + from), "",
          NormalGroupPath(group + "/" + to)});
    return true;
}

// A deletion is noted even when the memory had nothing to delete: the file may have it,
// and what the program deleted stays deleted.
bool ConfigStore::DeleteEntry(const wxString& key, bool groupIfEmptyAlso) {
    std::string group, name;
    Locate(key, group, name);
    Note({Change::Delete, group, name, "", groupIfEmptyAlso});
    return wxFileConfig::DeleteEntry(key, groupIfEmptyAlso);
}

bool ConfigStore::DeleteGroup(const wxString& key) {
    std::string group, name;
    Locate(key, group, name);
    Note({Change::RemoveGroup, NormalGroupPath(group + "/" + name), "", ""});
    return wxFileConfig::DeleteGroup(key);
}

bool ConfigStore::DeleteAll() {
    Note({Change::RemoveGroup, "", "", ""});
    return wxFileConfig::DeleteAll();
}

std::string ConfigStore::MemoryText() {
    wxStringOutputStream text;
    Save(text, wxConvUTF8);
    return text.GetString().utf8_string();
}

bool ConfigStore::ReadCurrent(std::string& bytes, int& error) {
    if (known.exists && StampOf(path) == known) {
        bytes = knownBytes;
        return true;
    }
    known = FileStamp();
    FileStamp stamp;
    if (!ReadStamped(path, bytes, stamp, error)) {
        return false;
    }
    known = stamp;
    knownBytes = bytes;
    return true;
}

bool ConfigStore::Flush(bool) {
    if (changes.empty()) {
        return true;
    }
    std::string onDisk;
    int error = 0;
    std::string merged;
    if (ReadCurrent(onDisk, error)) {
        ConfigText text(onDisk);
        for (const Change& change : changes) {
            switch (change.kind) {
                case Change::Set:
                    text.SetEntry(change.group, change.name, change.value);
                    break;
                case Change::Delete:
                    text.DeleteEntry(change.group, change.name, change.groupIfEmpty);
                    break;
                case Change::RemoveGroup:
                    text.DeleteGroup(change.group);
                    break;
                case Change::MoveGroup:
                    text.RenameGroup(change.group, change.value);
                    break;
            }
        }
        merged = text.Bytes();
        if (merged == onDisk) {
            changes.clear();
            return true;
        }
    } else if (error == ENOENT) {
        // No file (any more): the store holds all there is.
        merged = MemoryText();
    } else {
        // What cannot be read cannot be merged, and is not to be overwritten.
        TellNotKept(true, error);
        return false;
    }
    // Written through a link (a file kept among the user's own dotfiles): the link stays.
    std::string target;
    if (!FollowLinks(path, target, &error) ||
        !WriteFileAtomically(target, merged, FileKind::Private, &error)) {
        // A full disk has been told once for every file; the changes wait for space.
        if (!IsLackOfSpace(error)) {
            TellNotKept(false, error);
        }
        return false;
    }
    known = StampOf(path);
    knownBytes = merged;
    changes.clear();
    return true;
}

void ConfigStore::TellDamaged(const std::vector<size_t>& lines) {
    wxLogWarning("%s", wxString::FromUTF8("Plik ustawień ") + Quoted(path) +
                           wxString::FromUTF8(
                               " jest uszkodzony. Pominięte wiersze: " + LineRanges(lines, 8) +
                               " (razem: " + std::to_string(lines.size()) +
                               "). Zostają w pliku bez zmian, a pozostałe "
                               "ustawienia działają."));
}

void ConfigStore::TellNotKept(bool reading, int error) {
    if (toldNotKept) {
        return;
    }
    toldNotKept = true;
    const std::string action = reading ? "odczytać" : "zapisać";
    // The folder missing is the one the file is kept in: where a link leads, if it is one.
    std::string target;
    FollowLinks(path, target);
    wxLogError("%s", wxString::FromUTF8("Nie można " + action + " pliku ustawień ") + Quoted(path) +
                         wxString::FromUTF8(" (" + ProblemText(error, FolderOf(target)) +
                                            "). Program działa dalej, ale zmienione ustawienia "
                                            "nie zostaną zachowane."));
}
