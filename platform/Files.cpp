#include "platform/Files.h"

#include <wx/ffile.h>
#include <wx/file.h>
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

bool WriteFileAtomically(const std::string& path, const std::string& contents) {
    wxLogNull quiet;
    wxTempFile temp;
    if (!temp.Open(wxString::FromUTF8(path))) {
        return false;
    }
    if (!temp.Write(contents.data(), contents.size())) {
        temp.Discard();
        return false;
    }
    return temp.Commit();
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
