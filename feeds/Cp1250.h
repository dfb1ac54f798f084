#pragma once

#include <string>

// Turning feed text into code page 1250, the program's one text encoding.

enum class TextEncoding { Utf8, Iso8859_2, Cp1250 };

// Whether the name is UTF-8, ISO-8859-2 or windows-1250 in one of their usual spellings
// (letter case, "-", "_" and spaces do not matter; aliases such as "latin2" and "cp1250").
bool KnownEncodingName(const std::string& name, TextEncoding& encoding);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(const std::string& text);

// The encoding a feed is written in: the declared one when it is known; without a usable
// declaration, UTF-8 when the bytes are valid UTF-8, else ISO-8859-2.
TextEncoding FeedTextEncoding(const std::string& text, bool declared,
                              const std::string& declaredName);

// Converts the text from the encoding to code page 1250. A character that code page 1250
// lacks becomes an HTML numeric character reference ("&#8364;"). A byte that is not part of
// well-formed UTF-8 is read as ISO-8859-2. Code page 1250 passes unchanged.
std::string ToCp1250(const std::string& text, TextEncoding encoding);
