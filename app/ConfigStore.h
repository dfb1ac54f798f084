#pragma once

#include <string>
#include <vector>

#include <wx/fileconf.h>

#include "platform/Files.h"

// The configuration store. The toolkit's file configuration holds the settings in memory;
// writing them is done here instead of by the toolkit, which deletes the file before it
// renames the new one in its place.
//
// Every change the program makes is also noted. A commit reads the file as it is on the
// disk now, makes the noted changes to it line by line and replaces it in one rename: keys
// and groups that someone else wrote meanwhile, and lines that cannot be read, stay as they
// are; what the program changed or deleted wins. A file kept as a symbolic link is replaced
// where the link leads, and the link stays.
//
// The file is read again only when it changed since it was last read or written (its
// size, time or inode).
//
// A damaged file is read as far as it can be (its unreadable lines are skipped and kept);
// a file that cannot be read or written, one far too large for settings, or something
// other than a regular file (a FIFO, a socket, a device) leaves the program running on the
// settings in memory and is not written over. Either is told to
// the user once, in Polish; a full disk is told once for all files (LackOfSpace).
class ConfigStore : public wxFileConfig {
  public:
    // Reads the file at `path`; a missing file is an empty store.
    static ConfigStore* Open(const std::string& path);

    // Commits. False when the file could not be read or written; the changes are then kept
    // for the next commit.
    bool Flush(bool currentOnly = false) override;

    bool RenameEntry(const wxString& oldName, const wxString& newName) override;
    bool RenameGroup(const wxString& oldName, const wxString& newName) override;
    bool DeleteEntry(const wxString& key, bool groupIfEmptyAlso = true) override;
    bool DeleteGroup(const wxString& key) override;
    bool DeleteAll() override;

  protected:
    bool DoWriteString(const wxString& key, const wxString& value) override;

  private:
    struct Change {
        enum Kind { Set, Delete, RemoveGroup, MoveGroup } kind;
        std::string group;  // an entry's group; the group deleted or renamed
        std::string name;   // an entry's name
        std::string value;  // the value set; the new path of a renamed group
        bool groupIfEmpty = false;
    };

    ConfigStore(const std::string& filePath, wxInputStream& readable);

    // Reads the file unless it is far too large for settings (EFBIG), with its stamp.
    static bool ReadStamped(const std::string& path, std::string& bytes, FileStamp& stamp,
                            int& error);
    // The file as it is on the disk now, read only when it changed since it was known.
    bool ReadCurrent(std::string& bytes, int& error);

    // The absolute group and the name of a key given relative to the current path.
    void Locate(const wxString& key, std::string& group, std::string& name) const;
    void Note(Change change);
    // The whole store as the toolkit writes it.
    std::string MemoryText();

    void TellDamaged(const std::vector<size_t>& lines);
    void TellNotKept(bool reading, int error);

    std::string path;
    std::vector<Change> changes;
    // The file as last read or written; `known.exists` is false while nothing is known.
    FileStamp known;
    std::string knownBytes;
    bool toldNotKept = false;
};

// The line numbers as short ranges ("3, 5–40"), at most `most` of them, then "…".
std::string LineRanges(const std::vector<size_t>& lines, size_t most);
