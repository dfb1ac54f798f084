/*
 * Bounded byte searches built on memchr, memmem and memrchr. FindByte reports a miss as `to`,
 * which lets callers use the result as an end; the other two report npos.
 */
#include "feeds/TextSearch.h"

#include <algorithm>
#include <cstring>

size_t FindByte(const std::string& text, char c, size_t from, size_t to) {
    if (from >= to) {
        return to;
    }
    const void* hit = std::memchr(text.data() + from, c, to - from);
    return hit != nullptr ? static_cast<const char*>(hit) - text.data() : to;
}

size_t FindText(const std::string& text, const std::string& needle, size_t from) {
    if (from > text.size()) {
        return std::string::npos;
    }
    // A `from` equal to the size is allowed and searches the empty tail.
    const void* hit = memmem(text.data() + from, text.size() - from, needle.data(), needle.size());
    return hit != nullptr ? static_cast<const char*>(hit) - text.data() : std::string::npos;
}

size_t FindLastBetween(const std::string& text, const std::string& needle, size_t from,
                       size_t last) {
    if (needle.empty() || needle.size() > text.size()) {
        return std::string::npos;
    }
    const char* data = text.data();
    // Clamped so the needle fits wholly in the text: with 10 bytes and a 3-byte needle the last
    // start is 7.
    size_t candidate = std::min(last, text.size() - needle.size());
    while (candidate != std::string::npos && candidate >= from) {
        // Finds the last copy of the needle's first byte in [from, candidate]; on a mismatch the
        // search resumes one byte lower, so each byte is passed over about once.
        const void* hit = memrchr(data + from, needle[0], candidate - from + 1);
        if (hit == nullptr) {
            return std::string::npos;
        }
        candidate = static_cast<const char*>(hit) - data;
        if (std::memcmp(data + candidate, needle.data(), needle.size()) == 0) {
            return candidate;
        }
        // Stops here, since decrementing would step below `from`.
        if (candidate == from) {
            return std::string::npos;
        }
        --candidate;
    }
    return std::string::npos;
}
