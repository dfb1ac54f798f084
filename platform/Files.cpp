#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include <wx/filename.h>

#include "platform/Folders.h"
#include "platform/LackOfSpace.h"

bool FileExists(const std::string& path) {
    return wxFileName::FileExists(wxString::FromUTF8(path));
}

namespace {

// Why a file of this type is not read; 0 for a regular file.
int NotReadableType(const struct stat& info) {
    if (S_ISREG(info.st_mode)) {
        return 0;
    }
    return S_ISDIR(info.st_mode) ? EISDIR : ENXIO;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& contents, int* error, size_t largest) {
    contents.clear();
    // Only a regular file is opened: opening a FIFO waits for a writer, a device may do
    // anything. Opened without waiting, and its type checked again, in case something
    // else took the name meanwhile.
    struct stat info;
    int failure = stat(path.c_str(), &info) != 0 ? errno : NotReadableType(info);
    const int fd =
        failure == 0 ? open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) : -1;
    if (failure == 0 && fd < 0) {
        failure = errno;
    }
    if (failure == 0) {
        failure = fstat(fd, &info) != 0 ? errno : NotReadableType(info);
    }
    if (failure == 0 && static_cast<uint64_t>(info.st_size) > largest) {
        failure = EFBIG;
    }
    char buffer[65536];
    while (failure == 0) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            failure = got < 0 ? errno : 0;
            break;
        }
        contents.append(buffer, static_cast<size_t>(got));
        // Also a file that grows while it is read.
        if (contents.size() > largest) {
            failure = EFBIG;
        }
    }
    if (fd >= 0) {
        close(fd);
    }
    if (error != nullptr) {
        *error = failure;
    }
    return failure == 0;
}

bool FileStamp::operator==(const FileStamp& other) const {
    return exists == other.exists && device == other.device && inode == other.inode &&
           size == other.size && modifiedSeconds == other.modifiedSeconds &&
           modifiedNanoseconds == other.modifiedNanoseconds;
}

FileStamp StampOf(const std::string& path) {
    FileStamp stamp;
    struct stat info;
    if (stat(path.c_str(), &info) == 0) {
        stamp.exists = true;
        stamp.device = info.st_dev;
        stamp.inode = info.st_ino;
        stamp.size = info.st_size;
        stamp.modifiedSeconds = info.st_mtim.tv_sec;
        stamp.modifiedNanoseconds = info.st_mtim.tv_nsec;
    }
    return stamp;
}

namespace {

constexpr char kTemporarySuffix[] = ".brolavek-tmp";

// A new file beside `path`, made for writing only, that no one else has opened. Its name
// ends in the suffix by which a leftover is recognised.
int CreateBeside(const std::string& path, mode_t mode, std::string& temp) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path + "." + std::to_string(getpid()) + "-" + std::to_string(counter++) +
               kTemporarySuffix;
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

bool SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& targetPath, FileKind fileKind)
    : target(targetPath), kind(fileKind) {
    // A file the user made read-only is not replaced behind their back: a rename would
    // not ask the file, only its folder.
    struct stat existing;
    const bool exists = lstat(target.c_str(), &existing) == 0;
    if (exists && S_ISREG(existing.st_mode) &&
        faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        Fail(errno);
        return;
    }
    const bool isPrivate = kind == FileKind::Private;
    fd = CreateBeside(target, isPrivate ? S_IRUSR | S_IWUSR : 0666, temp);
    if (fd < 0) {
        Fail(errno);
        return;
    }
    // A private file is the user's alone whatever the umask; a replaced one keeps its
    // permissions.
    if (isPrivate) {
        if (fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
            Fail(errno);
        }
    } else if (exists && S_ISREG(existing.st_mode) && fchmod(fd, existing.st_mode & 07777) != 0) {
        Fail(errno);
    }
}

ReplacingFile::~ReplacingFile() {
    Discard();
}

void ReplacingFile::Fail(int number) {
    if (error == 0) {
        error = number != 0 ? number : EIO;
        NoteWriteFailure(target, error);
    }
    Discard();
}

void ReplacingFile::Discard() {
    if (fd >= 0) {
        close(fd);
        fd = -1;
        unlink(temp.c_str());
    }
}

bool ReplacingFile::Write(const char* data, size_t size) {
    size_t done = 0;
    while (fd >= 0 && done < size) {
        const ssize_t wrote = write(fd, data + done, size - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            Fail(wrote < 0 ? errno : ENOSPC);
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    return fd >= 0;
}

bool ReplacingFile::Commit() {
    if (fd < 0) {
        return false;
    }
    // On the disk before it takes the target's place: a crash after the rename must not
    // find a name pointing at data that never reached the disk.
    if (fsync(fd) != 0) {
        Fail(errno);
        return false;
    }
    const int closing = close(fd);
    fd = -1;
    if (closing != 0 || rename(temp.c_str(), target.c_str()) != 0) {
        const int number = errno;
        unlink(temp.c_str());
        Fail(number);
        return false;
    }
    if (kind == FileKind::Private) {
        SyncFolder(FolderOf(target));
    }
    NoteWritten(target);
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& contents, FileKind kind,
                         int* error) {
    ReplacingFile file(path, kind);
    const bool written = file.Write(contents.data(), contents.size()) && file.Commit();
    if (error != nullptr) {
        *error = file.Error();
    }
    return written;
}

bool FollowLinks(const std::string& path, std::string& target, int* error) {
    // As many links as the system itself follows before it gives up.
    constexpr int kMostLinks = 40;
    target = path;
    for (int link = 0; link < kMostLinks; ++link) {
        char to[PATH_MAX];
        const ssize_t length = readlink(target.c_str(), to, sizeof to);
        if (length < 0) {
            return true;
        }
        const std::string next(to, static_cast<size_t>(length));
        target = next[0] == '/' ? next : FolderOf(target) + "/" + next;
    }
    if (error != nullptr) {
        *error = ELOOP;
    }
    return false;
}

bool IsTemporaryFileName(const std::string& name) {
    const size_t length = sizeof kTemporarySuffix - 1;
    return name.size() > length &&
           name.compare(name.size() - length, length, kTemporarySuffix) == 0;
}

int RemoveLeftoverTemporaryFiles(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = readdir(dir)) {
        const std::string path = folder + "/" + entry->d_name;
        struct stat info;
        if (IsTemporaryFileName(entry->d_name) && lstat(path.c_str(), &info) == 0 &&
            S_ISREG(info.st_mode) && unlink(path.c_str()) == 0) {
            ++removed;
        }
    }
    closedir(dir);
    return removed;
}

std::string ReadLinesJoined(const std::string& path, const std::string& join) {
    std::string raw;
    return ReadWholeFile(path, raw) ? JoinLines(raw, join) : "";
}

std::string JoinLines(const std::string& raw, const std::string& join) {
    std::string out;
    out.reserve(raw.size() + raw.size() / 16);
    size_t start = 0;
    while (start < raw.size()) {
        size_t end = raw.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            out.append(raw, start, std::string::npos);
            out += join;
            break;
        }
        out.append(raw, start, end - start);
        out += join;
        // A line ends at "\n", "\r\n" or a lone "\r".
        start = end + ((raw[end] == '\r' && end + 1 < raw.size() && raw[end + 1] == '\n') ? 2 : 1);
    }
    return out;
}
