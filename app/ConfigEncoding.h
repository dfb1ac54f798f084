#pragma once

#include <string>

// The encodings a configuration file comes in: UTF-8 as the program writes it, and what a
// Windows editor saves, told by its byte order mark (UTF-8 with one, UTF-16 in either
// byte order). The file is read as UTF-8 text and written back in its own encoding.
enum class ConfigEncoding { Utf8, Utf8WithMark, Utf16LE, Utf16BE };

// The file's encoding, by its first bytes.
ConfigEncoding EncodingOf(const std::string& bytes);

// The file's text in UTF-8, without the mark. Nothing is lost: half of a UTF-16 character
// pair comes out as the three bytes UTF-8 would give it, which are no valid UTF-8 (so its
// line reads as damaged), and the odd last byte of a UTF-16 file goes to `oddByte`; Encoded
// gives back the same bytes.
std::string Decoded(const std::string& bytes, ConfigEncoding encoding, std::string& oddByte);

// The text in the encoding, with its mark, and `oddByte` after it.
std::string Encoded(const std::string& text, ConfigEncoding encoding, const std::string& oddByte);
