#include "platform/LackOfSpace.h"

#include <cerrno>

#include <wx/log.h>

namespace {
bool told = false;
}

bool IsLackOfSpace(int error) {
    return error == ENOSPC || error == EDQUOT;
}

void TellLackOfSpace(const std::string& folder) {
    if (told) {
        return;
    }
    told = true;
    // Told also where the caller keeps the toolkit's own remarks quiet (a download does).
    const bool logging = wxLog::EnableLogging(true);
    wxLogError("%s", wxString::FromUTF8("Brak miejsca na dysku: nie można zapisać plików w "
                                        "folderze „" +
                                        folder + "”. Wiadomości mogą być nieaktualne."));
    wxLog::EnableLogging(logging);
}

void ForgetToldLackOfSpace() {
    told = false;
}
