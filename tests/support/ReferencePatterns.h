#pragma once

#include <string>

#include "feeds/FeedParser.h"

// The parser's expressions on glibc's POSIX engine, exactly as written: the oracle that the
// hand-written matchers are compared with.

// "<channel[^<]*>", extended, case-insensitive.
bool ReferenceHasChannelTag(const std::string& text);

// "<?xml .*encoding=["']\([^"']*\)["']", basic, newline-sensitive; group 1.
bool ReferenceDeclaredEncoding(const std::string& text, std::string& encoding);

// The parse's matchers on the POSIX engine.
extern const FeedMatchers ReferenceMatchers;

// Surroundings for a parse that reaches nothing outside: the portal's domain
// "brolavek.pl" with the tag "0000", and every picture fetch fails.
extern const FeedSurroundings OfflineSurroundings;
