#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// File helpers shared by the core. Paths are UTF-8; contents are bytes.

bool FileExists(const std::string& path);

// Reads the whole file in one go. False when it cannot be opened or read, or holds more
// than `largest` bytes (EFBIG, found before it is read); `error`, when given, gets the
// error number (ENOENT for a missing file). Only a regular file (or a link to one) is
// read: a folder fails with EISDIR, anything else (a FIFO, a socket, a device) with
// ENXIO, without being opened, so that nothing waits on it.
bool ReadWholeFile(const std::string& path, std::string& contents, int* error = nullptr,
                   size_t largest = SIZE_MAX);

// What tells one state of a file from another without reading it: a file written since
// has another size or modification time, one put in its place another inode.
struct FileStamp {
    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;

    bool operator==(const FileStamp& other) const;
};

// The stamp of the file a path names (its links followed); `exists` false without one.
FileStamp StampOf(const std::string& path);

// How a replaced file is kept.
enum class FileKind {
    // Pages, downloads, copies: a new file gets the usual permissions, a replaced one keeps
    // those it had.
    Ordinary,
    // Settings and keys: readable by the user alone, and the folder is flushed after the
    // rename, so that a crash right after a commit cannot bring the old file back.
    Private,
};

// Every file the program writes is written so: into a temporary file beside the target,
// flushed to the disk, then renamed over the target in one step. The target is never
// deleted first, so whoever reads it, or a crash at any moment, finds the old content or
// the new, never none and never a part. A target that exists but may not be written (a
// read-only file) is left alone. Without Commit the temporary file is removed again; one
// left behind by a killed run is removed at the next start (RemoveLeftoverTemporaryFiles).
class ReplacingFile {
  public:
    explicit ReplacingFile(const std::string& targetPath, FileKind fileKind = FileKind::Ordinary);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool IsOpen() const { return fd >= 0; }
    bool Write(const char* data, size_t size);
    // Puts the written bytes on the disk and in the target's place. False when something
    // failed on the way; the target then keeps its old content.
    bool Commit();
    // Drops what was written; the target keeps its old content.
    void Discard();
    // The error number of the first failure; 0 while all went well.
    int Error() const { return error; }

  private:
    void Fail(int number);

    std::string target;
    std::string temp;
    FileKind kind;
    int fd = -1;
    int error = 0;
};

// Writes the bytes through a ReplacingFile. On failure the target keeps its old content
// and no temporary file is left; `error`, when given, gets the error number.
bool WriteFileAtomically(const std::string& path, const std::string& contents,
                         FileKind kind = FileKind::Ordinary, int* error = nullptr);

// The file that `path` names once its symbolic links are followed (a chain of them too; a
// relative link is taken from the link's folder): where a file kept as a link is to be
// written, so that the link stays. A path that is no link is its own target, whether it
// exists or not. False (ELOOP in `error`) when the links go round in a circle.
bool FollowLinks(const std::string& path, std::string& target, int* error = nullptr);

// Whether a file name is that of a temporary file of a ReplacingFile.
bool IsTemporaryFileName(const std::string& name);

// Removes the temporary files that a killed run left in the folder (only the program's
// own, known by their names). Returns how many were removed. Call it only while no other
// copy of the program can be writing there.
int RemoveLeftoverTemporaryFiles(const std::string& folder);

// Reads a text file line by line and appends every line (without its line break)
// followed by `join`. A missing file gives "".
std::string ReadLinesJoined(const std::string& path, const std::string& join);

// The text's lines (a line ends at "\n", "\r\n" or a lone "\r"), each followed by `join`.
std::string JoinLines(const std::string& text, const std::string& join);
