#pragma once

#include <cstddef>
#include <string>

// What every fuzz target needs: the toolkit, an in-memory configuration, a data folder,
// and downloads that cannot leave the machine (every one goes to a proxy on 127.0.0.1
// that refuses connections).
void SetUpFuzzing();

// Stops the run at once when the hand-written result differs from the reference's.
void RequireSame(const std::string& ours, const std::string& reference, const char* what);
