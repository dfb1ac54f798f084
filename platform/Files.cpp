#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

bool FileExists(const std::string& path) {
    return wxFileName::FileExists(wxString::FromUTF8(path));
}

bool ReadWholeFile(const std::string& path, std::string& contents) {
    contents.clear();
    wxFFile file;
    {
        wxLogNull quiet;  // a missing file is an ordinary answer, not an error to show
        if (!file.Open(wxString::FromUTF8(path), "rb")) {
            return false;
        }
    }
    char buffer[65536];
    for (;;) {
        const size_t got = file.Read(buffer, sizeof buffer);
        contents.append(buffer, got);
        if (got < sizeof buffer) {
            return !file.Error();
        }
    }
}

namespace {

// A new file beside `path`, made for writing only, that no one else has opened.
int CreateBeside(const std::string& path, std::string& temp) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

bool WriteAll(int fd, const std::string& contents) {
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t wrote = write(fd, contents.data() + done, contents.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& contents) {
    std::string temp;
    const int fd = CreateBeside(path, temp);
    if (fd < 0) {
        return false;
    }
    // A file that is replaced keeps its permissions.
    struct stat existing;
    bool written =
        (stat(path.c_str(), &existing) != 0 || fchmod(fd, existing.st_mode & 07777) == 0) &&
        WriteAll(fd, contents);
    written = close(fd) == 0 && written;
    // The rename replaces the target in one step: whoever reads it meanwhile (a browser
    // pane loading the page, say) finds the old file or the new one, never none.
    if (written && rename(temp.c_str(), path.c_str()) == 0) {
        return true;
    }
    unlink(temp.c_str());
    return false;
}

std::string ReadLinesJoined(const std::string& path, const std::string& join) {
    std::string raw;
    if (!ReadWholeFile(path, raw)) {
        return "";
    }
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
