#pragma once

#include <vector>

#include <wx/log.h>

// Records every message logged while it lives, in place of the test binary's log target:
// what the program would have shown the user in a message box.
class RecordedLog : public wxLog {
  public:
    RecordedLog() { previous = wxLog::SetActiveTarget(this); }
    ~RecordedLog() override { wxLog::SetActiveTarget(previous); }

    std::vector<wxString> errors;
    std::vector<wxString> all;

  protected:
    void DoLogRecord(wxLogLevel level, const wxString& message,
                     const wxLogRecordInfo& info) override {
        all.push_back(message);
        if (level == wxLOG_Error) {
            errors.push_back(message);
        }
        if (previous != nullptr) {
            previous->LogRecord(level, message, info);
        }
    }

  private:
    wxLog* previous = nullptr;
};
