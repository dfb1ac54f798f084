#pragma once

#include <string>

// The parser's two fixed expressions, matched by hand with the POSIX engine's results.

// Whether "<channel[^<]*>" (extended, case-insensitive) matches anywhere in the text:
// "<channel" in any letter case, then a ">" before any further "<".
bool HasChannelTag(const std::string& text);

// Matches the XML declaration "<?xml .*encoding=["']\([^"']*\)["']" (basic syntax,
// newline-sensitive) and stores its group 1, the declared encoding. False without a match.
bool FindDeclaredEncoding(const std::string& text, std::string& encoding);
