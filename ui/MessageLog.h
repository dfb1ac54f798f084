#pragma once

#include <wx/apptrait.h>
#include <wx/log.h>

// Needs wxLog declared before it.
#include <wx/generic/logg.h>

// The message boxes through which logged errors reach the user, titled in Polish: the
// toolkit's own boxes carry English titles ("Error", "Warning") and an English details
// dialog when several messages wait.
class UserMessageLog : public wxLogGui {
  public:
    // The title of a box of the given wxICON_* style.
    static wxString TitleFor(int style);

  private:
    void DoShowSingleLogMessage(const wxString& message, const wxString& title, int style) override;
    void DoShowMultipleLogMessages(const wxArrayString& messages, const wxArrayInt& severities,
                                   const wxArrayLong& times, const wxString& title,
                                   int style) override;
};

// The toolkit's services for the program: the log target it creates on first use is the
// one above.
class BrolavekTraits : public wxGUIAppTraits {
  public:
    wxLog* CreateLogTarget() override { return new UserMessageLog; }
};
