/*
 * Opens a URL with the desktop's handler. It finds "xdg-open" on PATH, then starts it
 * asynchronously with the URL as its one argument, keeping wx silent when the start fails.
 */
#include "platform/DesktopOpen.h"

#include <wx/log.h>
#include <wx/utils.h>

#include "platform/BrowserRegistration.h"

bool OpenWithDesktop(const std::string& url) {
    const std::string opener = FindProgramOnPath("xdg-open");
    // Without an opener on PATH no process is started.
    if (opener.empty()) {
        return false;
    }
    const wxString program = wxString::FromUTF8(opener);
    const wxString argument = wxString::FromUTF8(url);
    const wchar_t* const argv[] = {program.wc_str(), argument.wc_str(), nullptr};
    wxLogNull quiet;  // a failing opener is not reported
    // A process id above zero means the opener started; whether it then opened the URL is not
    // known.
    return wxExecute(argv, wxEXEC_ASYNC) > 0;
}
