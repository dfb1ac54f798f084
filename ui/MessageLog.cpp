/*
 * Shows logged messages in message boxes with the program's own titles. TitleFor picks a title
 * from the style's icon bits, and both the single-message and the batched path pass that same
 * style on to wxMessageBox together with an OK button.
 */
#include "ui/MessageLog.h"

#include <wx/msgdlg.h>

// Error is tested before warning, so a style carrying both bits gets the error title.
wxString UserMessageLog::TitleFor(int style) {
    if (style & wxICON_ERROR) {
        return wxString::FromUTF8("Brolavek – błąd");
    }
    if (style & wxICON_WARNING) {
        return wxString::FromUTF8("Brolavek – ostrzeżenie");
    }
    return "Brolavek";
}

void UserMessageLog::DoShowSingleLogMessage(const wxString& message, const wxString&, int style) {
    wxMessageBox(message, TitleFor(style), wxOK | style);
}

// Messages logged together are shown together, oldest first, one to a paragraph.
void UserMessageLog::DoShowMultipleLogMessages(const wxArrayString& messages, const wxArrayInt&,
                                               const wxArrayLong&, const wxString&, int style) {
    wxString text;
    for (const wxString& message : messages) {
        if (!text.empty()) {
            text += "\n\n";
        }
        text += message;
    }
    wxMessageBox(text, TitleFor(style), wxOK | style);
}
