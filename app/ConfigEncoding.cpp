/*
 * Tells a configuration file's encoding from its first bytes and converts between that encoding
 * and the UTF-8 text the rest of the program edits. UTF-8 with a mark only drops or regains its
 * three mark bytes, and plain UTF-8 passes through unchanged. UTF-16 is decoded unit by unit into
 * UTF-8 and encoded back, with a trailing odd byte carried aside so that Encoded can restore it
 * after Decoded.
 */
#include "app/ConfigEncoding.h"

#include <cstdint>

#include "feeds/Cp1250.h"

namespace {

const std::string kUtf8Mark = "\xEF\xBB\xBF";
const std::string kUtf16LEMark = "\xFF\xFE";
const std::string kUtf16BEMark = "\xFE\xFF";

bool StartsWith(const std::string& bytes, const std::string& start) {
    return bytes.compare(0, start.size(), start) == 0;
}

// The caller must ensure that at + 1 is within the bytes. Bytes 0x41 0x00 read little-endian give
// 0x0041.
uint32_t Unit(const std::string& bytes, size_t at, bool bigEndian) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return bigEndian ? (first << 8 | second) : (second << 8 | first);
}

// Only the low 16 bits are written; callers pass values below 0x10000.
void PutUnit(std::string& bytes, uint32_t unit, bool bigEndian) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
}

std::string FromUtf16(const std::string& bytes, bool bigEndian, std::string& oddByte) {
    std::string text;
    // Starts at 2 to skip the mark, which EncodingOf has already matched.
    size_t at = 2;
    for (; at + 1 < bytes.size(); at += 2) {
        const uint32_t unit = Unit(bytes, at, bigEndian);
        if (unit >= 0xD800 && unit < 0xDC00 && at + 3 < bytes.size()) {
            const uint32_t next = Unit(bytes, at + 2, bigEndian);
            if (next >= 0xDC00 && next < 0xE000) {
                // For example, 0xD83D then 0xDE00: 0x3D << 10 = 0xF400, plus 0x200, plus 0x10000,
                // gives 0x1F600.
                AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                at += 2;
                continue;
            }
        }
        // A unit that is not part of a pair, including a lone surrogate, is passed on as it is.
        AppendUtf8(text, unit);
    }
    // The loop stops at the size or one short of it. With 7 bytes, units are read at 2 and 4, and
    // byte 6 becomes the odd byte; otherwise the odd byte is empty.
    oddByte = bytes.substr(at);
    return text;
}

// The text comes from Decoded or from the store, so its sequences are whole.
std::string ToUtf16(const std::string& text, bool bigEndian) {
    std::string bytes = bigEndian ? kUtf16BEMark : kUtf16LEMark;
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // Below 0xC0 (ASCII, or a stray continuation byte) a character is one byte; 0xC0–0xDF
        // gives two, 0xE0–0xEF three, anything higher four.
        const size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
        // for four.
        uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
        // Bounded by the text's size, so a sequence cut off at the end does not read past it.
        for (size_t i = 1; i < length && at + i < text.size(); ++i) {
            point = point << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        }
        // For example, 0x1F600 - 0x10000 = 0xF600, which gives the high unit 0xD83D and the low
        // unit 0xDE00.
        if (point >= 0x10000) {
            point -= 0x10000;
            PutUnit(bytes, 0xD800 + (point >> 10), bigEndian);
            PutUnit(bytes, 0xDC00 + (point & 0x3FF), bigEndian);
        } else {
            // A lone surrogate decoded earlier comes back here as the same 16-bit unit, so its
            // bytes come out unchanged.
            PutUnit(bytes, point, bigEndian);
        }
        at += length;
    }
    return bytes;
}

}  // namespace

ConfigEncoding EncodingOf(const std::string& bytes) {
    if (StartsWith(bytes, kUtf8Mark)) {
        return ConfigEncoding::Utf8WithMark;
    }
    // Settings begin with a character of ASCII (a key, a group, a comment, a line break),
    // which UTF-16 writes with a zero byte: bytes that merely look like a mark, at the
    // start of a damaged UTF-8 file, are not taken for one.
    if (StartsWith(bytes, kUtf16LEMark) &&
        (bytes.size() == 2 || (bytes.size() > 3 && bytes[3] == 0))) {
        return ConfigEncoding::Utf16LE;
    }
    if (StartsWith(bytes, kUtf16BEMark) &&
        (bytes.size() == 2 || (bytes.size() > 3 && bytes[2] == 0))) {
        return ConfigEncoding::Utf16BE;
    }
    // Anything without a recognised mark, an empty file included, is taken as plain UTF-8.
    return ConfigEncoding::Utf8;
}

std::string Decoded(const std::string& bytes, ConfigEncoding encoding, std::string& oddByte) {
    oddByte.clear();
    switch (encoding) {
        case ConfigEncoding::Utf8WithMark:
            return bytes.substr(kUtf8Mark.size());
        case ConfigEncoding::Utf16LE:
            return FromUtf16(bytes, false, oddByte);
        case ConfigEncoding::Utf16BE:
            return FromUtf16(bytes, true, oddByte);
        default:
            return bytes;
    }
}

std::string Encoded(const std::string& text, ConfigEncoding encoding, const std::string& oddByte) {
    switch (encoding) {
        case ConfigEncoding::Utf8WithMark:
            return kUtf8Mark + text;
        case ConfigEncoding::Utf16LE:
            return ToUtf16(text, false) + oddByte;
        case ConfigEncoding::Utf16BE:
            return ToUtf16(text, true) + oddByte;
        default:
            return text;
    }
}
