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

// GetTagContent for an element whose name is exactly the tag: the opening tag is "<" tag and
// then ">", or white space (blank, tab, carriage return, line feed) and attributes up to the
// next ">". Matches "<" tag "([ \t\r\n][^>]*)?>(" inner ")<\/" tag ">"; group 1 is the
// content between the tags.
std::string GetExactTagContent(const std::string& text, const std::string& tag,
                               const std::string& inner, int group);

// Position of the first opening tag named exactly `name` at or after `from` ("<" name, then
// ">" or white space); npos when there is none.
size_t FindOpeningTag(const std::string& text, const std::string& name, size_t from);

// Matches "<" tag "(" inner ")\/>" against the text, then attribute "=\"([^\"]*)\"" against
// that expression's group, and returns the second expression's group; "" when either
// match fails. The one group number is used for both matches.
std::string GetTagAttribute(const std::string& text, const std::string& tag,
                            const std::string& attribute, const std::string& inner, int group);
