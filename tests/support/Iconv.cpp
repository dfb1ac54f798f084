/*
 * Converts a text between two encodings in one iconv call, throwing std::runtime_error when the
 * pair has no converter or the call fails.
 */
#include "tests/support/Iconv.h"

#include <iconv.h>

#include <stdexcept>

std::string Iconv(const std::string& text, const char* from, const char* to) {
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    // iconv advances a non-const input pointer, hence the copy; output room is 4 per input byte
    // plus 16, so 10 bytes get 56.
    std::string in = text, out(text.size() * 4 + 16, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    size_t inLeft = in.size(), outLeft = out.size();
    const size_t result = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    if (result == static_cast<size_t>(-1)) {
        throw std::runtime_error("iconv cannot convert \"" + text + "\" to " + to);
    }
    out.resize(out.size() - outLeft);
    return out;
}
