#pragma once

#include <string>

// The tag cutters on glibc's POSIX engine, compiled from the expressions themselves and
// matched on bytes in the "C" locale (in a UTF-8 locale the engine mis-matches code page
// 1250 bytes). They define what GetTagContent and GetTagAttribute return; the fast cutters
// fall back to them for patterns they do not know.

// Matches a POSIX expression (regcomp flags) against the whole text. On a match, stores
// the given group ("" when the group took no part) and returns true; false when the
// expression does not compile, the group does not exist or nothing matches.
bool MatchPosixGroup(const std::string& pattern, int flags, const std::string& text, int group,
                     std::string& result);

// "<" tag "[^>]*>(" inner ")<\/" tag ">", extended, case-sensitive.
std::string RegexTagContent(const std::string& text, const std::string& tag,
                            const std::string& inner, int group);

// "<" tag "([ \t\r\n][^>]*)?>(" inner ")<\/" tag ">", extended, case-sensitive; group 1
// is the expression's group 2, the content.
std::string RegexExactTagContent(const std::string& text, const std::string& tag,
                                 const std::string& inner, int group);

// "<" tag "(" inner ")\/>", then attribute "=\"([^\"]*)\"" on that group.
std::string RegexTagAttribute(const std::string& text, const std::string& tag,
                              const std::string& attribute, const std::string& inner, int group);
