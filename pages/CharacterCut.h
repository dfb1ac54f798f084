#pragma once

#include <string>

// The first `count` characters of code page 1250 text. A character is a byte, or a whole
// character reference ("&#1053;", "&#x41D;", "&amp;"), which the page shows as one
// character and which is never cut in two.
std::string FirstCharacters(const std::string& text, size_t count);
