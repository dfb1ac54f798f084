#pragma once

#include <cstdint>
#include <string>

// Turning feed text into code page 1250, the program's one text encoding.

enum class TextEncoding { Utf8, Iso8859_2, Cp1250 };

// Whether the name is UTF-8, ISO-8859-2 or windows-1250 in one of their usual spellings
// (letter case, "-", "_" and spaces do not matter; aliases such as "latin2" and "cp1250").
bool KnownEncodingName(const std::string& name, TextEncoding& encoding);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(const std::string& text);

// How a feed's bytes are read. For UTF-8, a byte that is not part of well-formed UTF-8 (a
// character pasted in from a single-byte text) is read alone, as a character of strayBytes.
struct FeedEncoding {
    TextEncoding encoding;
    TextEncoding strayBytes = TextEncoding::Iso8859_2;
};

// The encoding a feed is written in. A UTF-8 byte-order mark decides first, then a known
// declared name. Otherwise the bytes decide: UTF-8 when most of the bytes above ASCII form
// well-formed UTF-8, else the single-byte code page whose Polish letters the text holds.
// Stray bytes in UTF-8 are read in the code page they suggest the same way. A declared UTF-8
// gives way to the code page the bytes pick when stray bytes and characters that read as
// Polish text in one code page ("ÓŁ" is U+04E3 in UTF-8, "KOŃ”" is "KOє") outnumber the
// other UTF-8 characters. A character that reads as letters of neither code page alone
// ("本" is "ćś¬" in code page 1250) or as a closing mark that ends no word ("ƒ" is "Ć’") is
// one of the others.
FeedEncoding FeedTextEncoding(const std::string& text, bool declared,
                              const std::string& declaredName);

// Converts the text from the encoding to code page 1250. A character that code page 1250
// lacks becomes an HTML numeric character reference ("&#8364;"). A byte that is not part of
// well-formed UTF-8 is read alone in strayBytes (ISO-8859-2 or code page 1250). doubtFound,
// when given, is set when the UTF-8 held such a byte or a character that reads as Polish
// code page letters. Code page 1250 passes unchanged.
std::string ToCp1250(const std::string& text, TextEncoding encoding,
                     TextEncoding strayBytes = TextEncoding::Iso8859_2, bool* doubtFound = nullptr);

inline std::string ToCp1250(const std::string& text, const FeedEncoding& encoding) {
    return ToCp1250(text, encoding.encoding, encoding.strayBytes);
}

// Whether the text starts with a UTF-16 byte-order mark (either byte order).
bool StartsWithUtf16Mark(const std::string& text);

// Appends the code point (or, unchecked, half of a UTF-16 pair) as UTF-8 bytes.
void AppendUtf8(std::string& out, uint32_t code);

// A UTF-16 text, its byte order told by its mark, as UTF-8 behind a UTF-8 mark, so it is
// read as marked UTF-8 from there on. Half of a surrogate pair without the other half
// becomes U+FFFD; a last odd byte is dropped.
std::string Utf16ToUtf8(const std::string& text);

// Converts pieces of one feed to code page 1250 in the feed's encoding (FeedTextEncoding),
// decided from its whole text. Declared or marked UTF-8 is not examined ahead: the whole
// text is examined once a piece casts doubt on it with a stray byte or a character that
// reads as Polish code page letters. That picks the code page of stray bytes and, for a
// declaration without a byte-order mark, tells whether the text is single-byte after all;
// pieces converted before held no such doubt. The text must outlive it.
class FeedDecoder {
  public:
    FeedDecoder(const std::string& body, bool declared, const std::string& declaredName);
    // A temporary text would be gone before the pieces are converted.
    FeedDecoder(std::string&& body, bool declared, const std::string& declaredName) = delete;

    std::string ToCp1250(const std::string& piece);
    FeedEncoding Encoding();

  private:
    // What the whole text is still to decide when a piece casts doubt on UTF-8.
    enum class Pending { Nothing, StrayBytes, Encoding };

    void DecideFromWholeText();

    const std::string* text;
    FeedEncoding encoding = {TextEncoding::Iso8859_2};
    Pending pending = Pending::Nothing;
};
