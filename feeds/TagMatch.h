#pragma once

#include <string>

// Cutting elements and attributes out of text the way POSIX regular expressions do
// (extended syntax, case-sensitive, leftmost-longest, backslash literal inside brackets),
// matched on bytes whatever the user's locale. The inner patterns "[^<\]*", "[^<]*" and
// ".*" with plain names are matched by hand, fast; any other pattern or a name holding an
// expression's special characters goes to the POSIX engine itself.

// Matches "<" tag "[^>]*>(" inner ")<\/" tag ">" against the text and returns the given
// group (0: the whole element, 1: the content); "" without a match.
std::string GetTagContent(const std::string& text, const std::string& tag, const std::string& inner,
                          int group);

// Matches "<" tag "(" inner ")\/>" against the text, then attribute "=\"([^\"]*)\"" against
// that expression's group, and returns the second expression's group; "" when either
// match fails. The one group number is used for both matches.
std::string GetTagAttribute(const std::string& text, const std::string& tag,
                            const std::string& attribute, const std::string& inner, int group);
