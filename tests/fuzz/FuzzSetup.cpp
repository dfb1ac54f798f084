/*
 * Starts the toolkit once for fuzz targets and aborts the run when a result differs from the POSIX
 * engine's, printing both strings to standard error.
 */
#include "tests/fuzz/FuzzSetup.h"

#include <cstdio>
#include <cstdlib>

#include <wx/init.h>
#include <wx/log.h>

void SetUpFuzzing() {
    // Static, so repeated calls initialise the toolkit only once.
    static wxInitializer initializer;
    // SetActiveTarget hands back the previous log target, which is deleted here.
    delete wxLog::SetActiveTarget(new wxLogStderr);
}

void RequireSame(const std::string& ours, const std::string& reference, const char* what) {
    if (ours != reference) {
        std::fprintf(stderr,
                     "%s differs from the POSIX engine:\n ours:      \"%s\"\n engine's: \"%s\"\n",
                     what, ours.c_str(), reference.c_str());
        std::abort();
    }
}
