#include "tests/gui/support/HelperProgram.h"

#include <signal.h>

#include <cerrno>

#include <wx/process.h>
#include <wx/utils.h>

#include "tests/gui/support/GuiTest.h"

wxExecuteEnv EnvironmentWith(const std::map<std::string, std::string>& variables) {
    wxExecuteEnv env;
    wxGetEnvMap(&env.env);
    for (const auto& [name, value] : variables) {
        if (value.empty()) {
            env.env.erase(name);
        } else {
            env.env[name] = wxString::FromUTF8(value);
        }
    }
    return env;
}

class HelperProgram::Process : public wxProcess {
  public:
    explicit Process(bool& endedFlag) : ended(endedFlag) {}
    void OnTerminate(int, int) override { ended = true; }

  private:
    bool& ended;
};

bool HelperProgram::Start(const std::vector<std::string>& command,
                          const std::map<std::string, std::string>& environment) {
    // A shell that throws the output away and hands over to the program.
    std::vector<wxString> words = {"/bin/sh", "-c", "exec \"$0\" \"$@\" >/dev/null 2>&1"};
    for (const std::string& word : command) {
        words.push_back(wxString::FromUTF8(word));
    }
    std::vector<const wchar_t*> argv;
    for (const wxString& word : words) {
        argv.push_back(word.wc_str());
    }
    argv.push_back(nullptr);
    wxExecuteEnv env = EnvironmentWith(environment);
    ended = false;
    process = new Process(ended);
    // The leader of a process group of its own, so that whatever it starts ends with it.
    pid = wxExecute(argv.data(), wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER, process, &env);
    return pid > 0;
}

void HelperProgram::Stop() {
    if (Running()) {
        // Its whole group: a session bus started for a window manager ends with it, and so
        // do the window manager and the bus's services.
        wxProcess::Kill(pid, wxSIGTERM, wxKILL_CHILDREN);
        RunEventsUntil([this] { return ended; }, 5000);
        // What it started may outlive it for a moment, still writing its files.
        const pid_t group = static_cast<pid_t>(pid);
        RunEventsUntil([group] { return kill(-group, 0) != 0 && errno == ESRCH; }, 5000);
    }
    // A process that never ended keeps its notifier.
    if (ended || pid <= 0) {
        delete process;
    }
    process = nullptr;
    pid = 0;
}
