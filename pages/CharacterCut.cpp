#include "pages/CharacterCut.h"

#include "pages/AsciiText.h"

namespace {

bool IsHexDigit(char c) {
    return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Length of the character reference at `at` ("&#" digits ";", "&#x" hex digits ";" or "&"
// letters and digits ";"); 1 for an "&" that begins none, and for any other byte.
size_t CharacterLength(const std::string& text, size_t at) {
    if (text[at] != '&') {
        return 1;
    }
    size_t i = at + 1;
    bool (*isDigit)(char) = [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); };
    if (i < text.size() && text[i] == '#') {
        ++i;
        isDigit = [](char c) { return IsAsciiDigit(c); };
        if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) {
            ++i;
            isDigit = IsHexDigit;
        }
    }
    const size_t digits = i;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    if (i == digits || i >= text.size() || text[i] != ';') {
        return 1;
    }
    return i + 1 - at;
}

}  // namespace

std::string FirstCharacters(const std::string& text, size_t count) {
    size_t end = 0;
    for (size_t taken = 0; taken < count && end < text.size(); ++taken) {
        end += CharacterLength(text, end);
    }
    return text.substr(0, end);
}
