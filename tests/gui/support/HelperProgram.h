#pragma once

#include <map>
#include <string>
#include <vector>

#include <wx/utils.h>

// The test's environment with these variables added (an empty value takes one away), for
// a program the test starts.
wxExecuteEnv EnvironmentWith(const std::map<std::string, std::string>& variables);

// A program the test runs beside itself (a window manager, a compositor), its output thrown
// away, ended when the test is done with it, together with every process it started.
class HelperProgram {
  public:
    HelperProgram() = default;
    ~HelperProgram() { Stop(); }
    HelperProgram(const HelperProgram&) = delete;
    HelperProgram& operator=(const HelperProgram&) = delete;

    // Starts the command (its words, no shell) with these variables added to the test's
    // environment (an empty value takes one away); true when it started.
    bool Start(const std::vector<std::string>& command,
               const std::map<std::string, std::string>& environment = {});
    bool Running() const { return pid > 0 && !ended; }
    // Ends the program and waits until it is gone, with every process it started.
    void Stop();

  private:
    class Process;
    Process* process = nullptr;
    long pid = 0;
    bool ended = false;
};
