#pragma once

#include <string>

// Converts the whole text with iconv in one call (no fallback for characters the target
// lacks); throws std::runtime_error when iconv cannot. Expected values of the tests.
std::string Iconv(const std::string& text, const char* from, const char* to);

// UTF-8 source text as code page 1250.
inline std::string Cp1250(const std::string& utf8) {
    return Iconv(utf8, "UTF-8", "CP1250");
}
