#include "feeds/Cp1250.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// The character tables come from the C library's iconv, built once. Converting through
// iconv call by call costs about 0.6 ms for a 100 KB feed; a table look-up per character
// keeps the whole parse well under that.

namespace {

constexpr uint32_t kNoCharacter = 0xFFFFFFFF;

// The code point of one byte in the given single-byte encoding; kNoCharacter when iconv
// cannot open the encoding or the byte means nothing in it.
uint32_t DecodeByte(iconv_t decoder, unsigned char byte) {
    if (decoder == reinterpret_cast<iconv_t>(-1)) {
        return kNoCharacter;
    }
    char in = static_cast<char>(byte);
    unsigned char out[4];
    char* inPtr = &in;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t inLeft = 1, outLeft = sizeof out;
    iconv(decoder, nullptr, nullptr, nullptr, nullptr);
    if (iconv(decoder, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) ||
        outLeft != 0) {
        return kNoCharacter;
    }
    return out[0] | out[1] << 8 | out[2] << 16 | static_cast<uint32_t>(out[3]) << 24;
}

class Tables {
  public:
    Tables() {
        iconv_t cp1250 = iconv_open("UCS-4LE", "CP1250");
        iconv_t iso = iconv_open("UCS-4LE", "ISO-8859-2");
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const uint32_t code = DecodeByte(cp1250, static_cast<unsigned char>(byte));
            if (code != kNoCharacter) {
                if (code >= fromUnicode.size()) {
                    fromUnicode.resize(code + 1, 0);
                }
                fromUnicode[code] = static_cast<unsigned char>(byte);
            }
        }
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const uint32_t code = DecodeByte(iso, static_cast<unsigned char>(byte));
            // A byte iconv cannot read stays as it is.
            std::string& out = isoOut[byte - 0x80];
            if (code == kNoCharacter) {
                out.assign(1, static_cast<char>(byte));
            } else {
                AppendCharacter(out, code);
            }
        }
        for (iconv_t decoder : {cp1250, iso}) {
            if (decoder != reinterpret_cast<iconv_t>(-1)) {
                iconv_close(decoder);
            }
        }
    }

    // Appends the code page 1250 form of a character: its byte, or "&#N;" without one.
    void AppendCharacter(std::string& out, uint32_t code) const {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < fromUnicode.size() && fromUnicode[code] != 0) {
            out += static_cast<char>(fromUnicode[code]);
        } else {
            out += "&#";
            out += std::to_string(code);
            out += ';';
        }
    }

    void AppendIsoByte(std::string& out, unsigned char byte) const {
        if (byte < 0x80) {
            out += static_cast<char>(byte);
        } else {
            out += isoOut[byte - 0x80];
        }
    }

  private:
    // Code point to its code page 1250 byte, 0 where there is none.
    std::vector<unsigned char> fromUnicode = std::vector<unsigned char>(0x80, 0);
    // The code page 1250 form of each ISO-8859-2 byte from 0x80.
    std::array<std::string, 0x80> isoOut;
};

const Tables& TheTables() {
    static const Tables tables;
    return tables;
}

bool IsContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return byte >= low && byte <= high;
}

// Length of the well-formed UTF-8 sequence at `at` with its code point; 0 when the bytes
// there are not one.
size_t DecodeUtf8(const std::string& text, size_t at, uint32_t& code) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const size_t left = text.size() - at;
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    size_t length;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;   // no overlong forms
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (left < length || !IsContinuation(byte(1), low, high)) {
        return 0;
    }
    code = code << 6 | (byte(1) & 0x3F);
    for (size_t i = 2; i < length; ++i) {
        if (!IsContinuation(byte(i))) {
            return 0;
        }
        code = code << 6 | (byte(i) & 0x3F);
    }
    return length;
}

// The first byte at or after `from` that is not ASCII; the text's size when none is.
size_t EndOfAscii(const std::string& text, size_t from) {
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    const char* data = text.data();
    size_t at = from;
    for (uint64_t word; at + sizeof word <= text.size(); at += sizeof word) {
        std::memcpy(&word, data + at, sizeof word);
        if ((word & kHighBits) != 0) {
            break;
        }
    }
    while (at < text.size() && static_cast<unsigned char>(data[at]) < 0x80) {
        ++at;
    }
    return at;
}

// Which single-byte code page the bytes above ASCII suggest. Bytes 0x80-0x9F are control
// codes in ISO-8859-2 and never occur in its text; otherwise the Polish letters the two code
// pages put at different bytes are counted, ISO-8859-2 winning a tie.
class CodePageVotes {
  public:
    void Count(unsigned char byte) {
        if (byte >= 0x80 && byte <= 0x9F) {
            controlRange = true;
        } else if (byte == 0xB9 || byte == 0xA5) {  // ą Ą in code page 1250
            ++cp1250Letters;
        } else if (byte == 0xB1 || byte == 0xB6 || byte == 0xBC || byte == 0xA1 || byte == 0xA6 ||
                   byte == 0xAC) {  // ą ś ź Ą Ś Ź in ISO-8859-2
            ++isoLetters;
        }
    }
    TextEncoding Decide() const {
        return controlRange || cp1250Letters > isoLetters ? TextEncoding::Cp1250
                                                          : TextEncoding::Iso8859_2;
    }

  private:
    bool controlRange = false;
    size_t cp1250Letters = 0;
    size_t isoLetters = 0;
};

// The Polish letters that code page 1250 and ISO-8859-2 both put where UTF-8 has the first
// byte of a character: Ć Ę Ń Ó ć ę ń ó.
constexpr std::string_view kPolishLeads = "\xC6\xCA\xD1\xD3\xE6\xEA\xF1\xF3";

// The Polish letters that may follow such a letter and still read as the rest of a UTF-8
// character: those the two code pages share (Ł Ż ł ż), those only code page 1250 has there
// (Ś Ź ś ź Ą ą) and those only ISO-8859-2 has there (Ą Ś Ź ą ś ź).
constexpr std::string_view kSharedLetters = "\xA3\xAF\xB3\xBF";
constexpr std::string_view kCp1250Letters = "\x8C\x8F\x9C\x9F\xA5\xB9";
constexpr std::string_view kIsoLetters = "\xA1\xA6\xAC\xB1\xB6\xBC";
// The code page's closing marks that stand right after a word: … ’ ”.
constexpr std::string_view kCp1250ClosingMarks = "\x85\x92\x94";

bool IsAmong(char byte, std::string_view bytes) {
    return bytes.find(byte) != std::string_view::npos;
}

// Whether every byte is a Polish letter of the code page whose own letters are `own`.
bool AllLetters(std::string_view bytes, std::string_view own) {
    for (const char byte : bytes) {
        if (!IsAmong(byte, kSharedLetters) && !IsAmong(byte, own)) {
            return false;
        }
    }
    return true;
}

// Whether the byte may be part of a word of single-byte Polish text: an ASCII letter or
// any byte above ASCII.
bool IsWordByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

// How a well-formed UTF-8 character of two bytes or more reads in one Polish code page.
enum class CodePageReading {
    None,
    Letters,     // Polish letters: "ÓŁ" in either code page is U+04E3, "ćżą" U+6FF9
    ClosedWord,  // letters and a closing mark, the end of a word: "Ń”" is U+0454
};

// Bytes that read as letters in one code page and as something else in the other ("ćś¬"
// is "本") are no Polish text in either.
CodePageReading ReadInCodePage(const std::string& text, size_t at, size_t length) {
    if (!IsAmong(text[at], kPolishLeads)) {
        return CodePageReading::None;
    }
    const std::string_view rest(text.data() + at + 1, length - 1);
    if (AllLetters(rest, kCp1250Letters) || AllLetters(rest, kIsoLetters)) {
        return CodePageReading::Letters;
    }
    if (AllLetters(rest.substr(0, rest.size() - 1), kCp1250Letters) &&
        IsAmong(rest.back(), kCp1250ClosingMarks)) {
        return CodePageReading::ClosedWord;
    }
    return CodePageReading::None;
}

// Whether a well-formed UTF-8 character is as likely Polish single-byte text that forms
// UTF-8 by accident: its bytes read as Polish letters of one code page, or as the end of a
// word where a word stands before it. Polish UTF-8 text has none; a character of another
// script rarely spells Polish in one code page, and a closing mark ("ƒ" reads as "Ć’")
// tells nothing where it closes no word.
bool LooksLikeCodePageText(const std::string& text, size_t at, size_t length) {
    const CodePageReading reading = ReadInCodePage(text, at, length);
    return reading == CodePageReading::Letters ||
           (reading == CodePageReading::ClosedWord && at > 0 && IsWordByte(text[at - 1]));
}

// What the bytes above ASCII say about a text: how many form well-formed UTF-8 characters
// (and how many of those look like code page text), how many stand alone, and which code
// page the lone ones suggest.
struct ByteEvidence {
    size_t utf8Characters = 0;
    size_t codePageLookalikes = 0;
    size_t strayBytes = 0;
    CodePageVotes strays;

    // Text declared UTF-8 is single-byte text after all when its lone bytes and its
    // characters that read as code page text outnumber its other characters. A stray byte
    // among UTF-8 letters does not tip it; on a tie the declaration holds.
    bool BeliesUtf8() const {
        return strayBytes + codePageLookalikes > utf8Characters - codePageLookalikes;
    }
};

ByteEvidence Examine(const std::string& text) {
    ByteEvidence evidence;
    uint32_t code;
    for (size_t at = EndOfAscii(text, 0); at < text.size(); at = EndOfAscii(text, at)) {
        const size_t length = DecodeUtf8(text, at, code);
        if (length == 0) {
            evidence.strays.Count(static_cast<unsigned char>(text[at]));
            ++evidence.strayBytes;
            ++at;
        } else {
            ++evidence.utf8Characters;
            if (LooksLikeCodePageText(text, at, length)) {
                ++evidence.codePageLookalikes;
            }
            at += length;
        }
    }
    return evidence;
}

// The code page that all the bytes above ASCII suggest, for a single-byte text.
TextEncoding SingleByteEncoding(const std::string& text) {
    CodePageVotes votes;
    for (size_t at = EndOfAscii(text, 0); at < text.size(); at = EndOfAscii(text, at + 1)) {
        votes.Count(static_cast<unsigned char>(text[at]));
    }
    return votes.Decide();
}

bool StartsWithByteOrderMark(const std::string& text) {
    return text.compare(0, 3, "\xEF\xBB\xBF") == 0;
}

std::string Normalised(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            out += c;
        } else if (c != '-' && c != '_' && c != ' ' && c != '.' && c != ':') {
            return "";  // not an encoding name
        }
    }
    return out;
}

}  // namespace

bool KnownEncodingName(const std::string& name, TextEncoding& encoding) {
    static const struct {
        const char* name;
        TextEncoding encoding;
    } kNames[] = {
        {"utf8", TextEncoding::Utf8},
        {"iso88592", TextEncoding::Iso8859_2},
        {"iso885921987", TextEncoding::Iso8859_2},
        {"latin2", TextEncoding::Iso8859_2},
        {"l2", TextEncoding::Iso8859_2},
        {"isolatin2", TextEncoding::Iso8859_2},
        {"csisolatin2", TextEncoding::Iso8859_2},
        {"isoir101", TextEncoding::Iso8859_2},
        {"windows1250", TextEncoding::Cp1250},
        {"cp1250", TextEncoding::Cp1250},
        {"win1250", TextEncoding::Cp1250},
        {"xcp1250", TextEncoding::Cp1250},
        {"cswindows1250", TextEncoding::Cp1250},
    };
    const std::string key = Normalised(name);
    for (const auto& known : kNames) {
        if (key == known.name) {
            encoding = known.encoding;
            return true;
        }
    }
    return false;
}

bool IsValidUtf8(const std::string& text) {
    uint32_t code;
    for (size_t at = EndOfAscii(text, 0); at < text.size(); at = EndOfAscii(text, at)) {
        const size_t length = DecodeUtf8(text, at, code);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

bool StartsWithUtf16Mark(const std::string& text) {
    return text.compare(0, 2, "\xFF\xFE") == 0 || text.compare(0, 2, "\xFE\xFF") == 0;
}

void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string Utf16ToUtf8(const std::string& text) {
    const bool littleEndian = text.compare(0, 2, "\xFF\xFE") == 0;
    auto unit = [&](size_t at) -> uint32_t {
        const auto first = static_cast<unsigned char>(text[at]);
        const auto second = static_cast<unsigned char>(text[at + 1]);
        return littleEndian ? first | second << 8 : first << 8 | second;
    };
    std::string out = "\xEF\xBB\xBF";
    out.reserve(text.size() * 3 / 2);
    for (size_t at = 2; at + 1 < text.size(); at += 2) {
        uint32_t code = unit(at);
        if (code >= 0xD800 && code <= 0xDBFF && at + 3 < text.size()) {
            const uint32_t low = unit(at + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        AppendUtf8(out, code);
    }
    return out;
}

FeedDecoder::FeedDecoder(const std::string& feedText, bool declared,
                         const std::string& declaredName)
    : text(&feedText) {
    TextEncoding named = TextEncoding::Utf8;
    const bool known = declared && KnownEncodingName(declaredName, named);
    if (StartsWithByteOrderMark(feedText)) {
        encoding = {TextEncoding::Utf8};  // stray bytes are looked at when one turns up
        pending = Pending::StrayBytes;
    } else if (known && named == TextEncoding::Utf8) {
        encoding = {TextEncoding::Utf8};  // unless a piece casts doubt on it
        pending = Pending::Encoding;
    } else if (known) {
        encoding = {named};
    } else {
        const ByteEvidence evidence = Examine(feedText);
        if (evidence.strayBytes == 0 || evidence.utf8Characters > evidence.strayBytes) {
            encoding = {TextEncoding::Utf8, evidence.strays.Decide()};
        } else {
            encoding = {SingleByteEncoding(feedText)};
        }
    }
}

FeedEncoding FeedDecoder::Encoding() {
    DecideFromWholeText();
    return encoding;
}

void FeedDecoder::DecideFromWholeText() {
    if (pending == Pending::Nothing) {
        return;
    }
    const ByteEvidence evidence = Examine(*text);
    if (pending == Pending::Encoding && evidence.BeliesUtf8()) {
        encoding = {SingleByteEncoding(*text)};
    } else {
        encoding.strayBytes = evidence.strays.Decide();
    }
    pending = Pending::Nothing;
}

std::string FeedDecoder::ToCp1250(const std::string& piece) {
    bool doubtFound = false;
    std::string out = ::ToCp1250(piece, encoding.encoding, encoding.strayBytes,
                                 pending == Pending::Nothing ? nullptr : &doubtFound);
    if (doubtFound) {
        DecideFromWholeText();
        out = ::ToCp1250(piece, encoding.encoding, encoding.strayBytes);
    }
    return out;
}

FeedEncoding FeedTextEncoding(const std::string& text, bool declared,
                              const std::string& declaredName) {
    return FeedDecoder(text, declared, declaredName).Encoding();
}

std::string ToCp1250(const std::string& text, TextEncoding encoding, TextEncoding strayBytes,
                     bool* doubtFound) {
    if (encoding == TextEncoding::Cp1250) {
        return text;
    }
    const Tables& tables = TheTables();
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    size_t at = 0;
    while (at < text.size()) {
        // Plain ASCII is the same in all three encodings.
        const size_t plain = EndOfAscii(text, at);
        out.append(text, at, plain - at);
        at = plain;
        if (at == text.size()) {
            break;
        }
        uint32_t code;
        const size_t length = encoding == TextEncoding::Utf8 ? DecodeUtf8(text, at, code) : 0;
        if (length == 0) {
            if (doubtFound != nullptr && encoding == TextEncoding::Utf8) {
                *doubtFound = true;
            }
            const auto byte = static_cast<unsigned char>(text[at]);
            if (strayBytes == TextEncoding::Cp1250) {
                out += static_cast<char>(byte);
            } else {
                tables.AppendIsoByte(out, byte);
            }
            ++at;
        } else {
            // A piece may have lost the word before the character: any reading casts doubt.
            if (doubtFound != nullptr &&
                ReadInCodePage(text, at, length) != CodePageReading::None) {
                *doubtFound = true;
            }
            tables.AppendCharacter(out, code);
            at += length;
        }
    }
    return out;
}
