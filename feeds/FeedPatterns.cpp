#include "feeds/FeedPatterns.h"

#include <cstring>

#include "feeds/TextSearch.h"

namespace {

bool IsAsciiLetterCaseless(char c, char lower) {
    return c == lower || c == lower - 'a' + 'A';
}

bool StartsCaseless(const std::string& text, size_t at, const char* lower) {
    const size_t length = std::strlen(lower);
    if (text.size() - at < length) {
        return false;
    }
    for (size_t i = 0; i < length; ++i) {
        if (!IsAsciiLetterCaseless(text[at + i], lower[i])) {
            return false;
        }
    }
    return true;
}

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

}  // namespace

bool HasChannelTag(const std::string& text) {
    for (size_t open = text.find('<'); open != std::string::npos;) {
        if (!StartsCaseless(text, open + 1, "channel")) {
            open = text.find('<', open + 1);
            continue;
        }
        const size_t stop = text.find_first_of("<>", open + 8);
        if (stop == std::string::npos) {
            return false;
        }
        if (text[stop] == '>') {
            return true;
        }
        open = stop;
    }
    return false;
}

// For each "<?xml ", "." may cover the bytes up to the first NUL or line break;
// "encoding=" must begin within that reach, a quote follow it, and the value run (no quote,
// no line break) end at a quote. The longest match takes the last "encoding=" that works.
bool FindDeclaredEncoding(const std::string& text, std::string& encoding) {
    static const std::string declaration = "<?xml ";
    static const std::string key = "encoding=";
    const auto dotsStart = [&](size_t start) { return start + declaration.size(); };
    const auto attempt = [&](size_t, size_t dotsFrom, size_t& reach) {
        reach = FindByte(text, '\0', dotsFrom, FindByte(text, '\n', dotsFrom, text.size()));
        for (size_t at = FindLastBetween(text, key, dotsFrom, reach); at != std::string::npos;
             at = at > dotsFrom ? FindLastBetween(text, key, dotsFrom, at - 1)
                                : std::string::npos) {
            const size_t quote = at + key.size();
            if (quote >= text.size() || !IsQuote(text[quote])) {
                continue;
            }
            const size_t end = text.find_first_of("\"'\n", quote + 1);
            if (end != std::string::npos && IsQuote(text[end])) {
                encoding = text.substr(quote + 1, end - quote - 1);
                return true;
            }
        }
        return false;
    };
    return TryOpenings(text, declaration, dotsStart, attempt);
}
