#pragma once

#include <cstddef>
#include <string>

// What every fuzz target needs: the toolkit, with its messages on the standard error. The
// parse runs in OfflineSurroundings, so nothing it does leaves the process.
void SetUpFuzzing();

// Stops the run at once when the hand-written result differs from the reference's.
void RequireSame(const std::string& ours, const std::string& reference, const char* what);
