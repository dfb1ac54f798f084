#include "app/VersionNotice.h"

#include <wx/strconv.h>
#include <wx/string.h>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "app/ConfigKeys.h"

namespace {

// The configuration keeps texts in UTF-8; feed texts are code page 1250.
wxCSConv& Cp1250() {
    static wxCSConv converter(wxFONTENCODING_CP1250);
    return converter;
}

std::string ReadCp1250(const char* key) {
    const wxString value = wxString::FromUTF8(ReadText(key, ""));
    const wxScopedCharBuffer bytes = value.mb_str(Cp1250());
    return std::string(bytes.data(), bytes.length());
}

void WriteCp1250(const char* key, const std::string& value) {
    WriteText(key, wxString(value.data(), Cp1250(), value.size()).utf8_string());
}

// The version the user has: the one stored under "wersja", which no installer on this
// platform sets; while none is stored, the running program's own.
std::string InstalledVersion() {
    const std::string stored = ReadCp1250(Key::InstalledVersion);
    return stored.empty() ? ProgramVersion : stored;
}

}  // namespace

bool TakeVersionAnnouncement(const std::string& announced) {
    if (announced == InstalledVersion()) {
        return false;
    }
    const long counter = ReadNumber(Key::VersionCounter, 0);
    const bool show = announced != ReadCp1250(Key::AnnouncedVersion) || counter == 0;
    WriteNumber(Key::VersionCounter, show ? 1 : (counter > 3 ? 0 : counter + 1));
    WriteCp1250(Key::AnnouncedVersion, announced);
    CommitConfig();
    return show;
}
