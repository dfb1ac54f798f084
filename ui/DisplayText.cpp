/*
 * Converts code page 1250 bytes to wide text through a table built once, one entry per byte. For
 * display, the text then has its entities decoded one level and is tidied. PlainTextOf first swaps
 * tags for blanks byte by byte, so decoding and tidying see only text.
 */
#include "ui/DisplayText.h"

#include <array>

#include <wx/html/htmlpars.h>
#include <wx/strconv.h>

namespace {

const wxUniChar kReplacement(0xFFFD);

// Each byte on its own: a whole text would convert to nothing at its first undefined byte.
const std::array<wxUniChar, 256>& Cp1250Table() {
    // Built on first use. A byte whose conversion gives anything other than exactly one character
    // maps to U+FFFD.
    static const std::array<wxUniChar, 256> table = [] {
        std::array<wxUniChar, 256> chars;
        wxCSConv converter(wxFONTENCODING_CP1250);
        for (int byte = 0; byte < 256; ++byte) {
            const char one = static_cast<char>(byte);
            const wxString converted(&one, converter, 1);
            chars[byte] = converted.length() == 1 ? converted[0] : kReplacement;
        }
        return chars;
    }();
    return table;
}

bool IsBlank(wxUint32 c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsControl(wxUint32 c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool IsCharacter(wxUint32 c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// Collapses white space, drops controls and replaces what is no character.
wxString Tidy(const wxString& text) {
    wxString out;
    out.reserve(text.length());
    bool pendingBlank = false;
    for (const wxUniChar ch : text) {
        const wxUint32 c = ch.GetValue();
        if (IsBlank(c)) {
            // A blank becomes pending only after some text is out, and it is written only before
            // the next kept character, so none leads or trails. For example, "  a \t\x01 b " gives
            // "a b".
            pendingBlank = !out.empty();
            continue;
        }
        if (IsControl(c)) {
            continue;
        }
        if (pendingBlank) {
            out += ' ';
            pendingBlank = false;
        }
        // Surrogate halves and values above U+10FFFF become U+FFFD.
        out += IsCharacter(c) ? ch : kReplacement;
    }
    return out;
}

wxString Decoded(const wxString& text) {
    // One parser, made on first use, serves every call.
    static const wxHtmlEntitiesParser parser;
    return parser.Parse(text);
}

}  // namespace

wxString FromCp1250(const std::string& cp1250) {
    const std::array<wxUniChar, 256>& table = Cp1250Table();
    wxString out;
    out.reserve(cp1250.size());
    for (const char byte : cp1250) {
        out += table[static_cast<unsigned char>(byte)];
    }
    return out;
}

wxString DisplayText(const std::string& cp1250) {
    return Tidy(Decoded(FromCp1250(cp1250)));
}

wxString PlainTextOf(const std::string& cp1250Html) {
    std::string text;
    text.reserve(cp1250Html.size());
    for (size_t i = 0; i < cp1250Html.size(); ++i) {
        // A '<' with no later '>' stays as text. A whole tag becomes one blank, so "a<b>c" reads
        // "a c", and the loop's ++i steps past the '>'.
        const size_t close = cp1250Html[i] == '<' ? cp1250Html.find('>', i) : std::string::npos;
        if (close != std::string::npos) {
            text += ' ';
            i = close;
        } else {
            text += cp1250Html[i];
        }
    }
    return DisplayText(text);
}
