#pragma once

#include <algorithm>
#include <string>

// Byte searches bounded on both sides, so that repeated searches scan each byte about once.

// Position of the byte c in [from, to); `to` when there is none.
size_t FindByte(const std::string& text, char c, size_t from, size_t to);

// Start of the first occurrence of `needle` (not empty) at or after `from`; npos when none.
size_t FindText(const std::string& text, const std::string& needle, size_t from);

// Start of the last occurrence of `needle` (not empty) that starts in [from, last] and
// lies wholly in the text; npos when there is none.
size_t FindLastBetween(const std::string& text, const std::string& needle, size_t from,
                       size_t last);

// Finds the leftmost match of an expression that begins with the literal `open` and then
// has one starred run, the way the POSIX engine does: tries the occurrences of `open` from
// the left and stops at the first that matches. `runStart(start)` tells where the run of
// the match beginning at `start` begins, npos when no match can begin there or later.
// `attempt(start, runStart, reach)` tries that match and sets `reach` to the first byte
// its run could not take. A later opening whose run begins within a failed reach would
// fail the same way, so it is skipped; so is everything after a reach to the end.
template <typename RunStart, typename Attempt>
bool TryOpenings(const std::string& text, const std::string& open, RunStart runStart,
                 Attempt attempt) {
    size_t failedReach = 0;
    bool haveFailed = false;
    for (size_t start = FindText(text, open, 0); start != std::string::npos;
         start = FindText(text, open, start + 1)) {
        const size_t from = runStart(start);
        if (from == std::string::npos) {
            return false;
        }
        if (haveFailed && from <= failedReach) {
            continue;
        }
        size_t reach = text.size();
        if (attempt(start, from, reach)) {
            return true;
        }
        if (reach >= text.size()) {
            return false;
        }
        failedReach = haveFailed ? std::max(failedReach, reach) : reach;
        haveFailed = true;
    }
    return false;
}
