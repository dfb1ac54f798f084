/*
 * Turns feed text into forms that can go into the generated pages. Links and picture URLs pass
 * through FeedUrl, which decodes references and trims the text the way the page's URL parser
 * would, so the scheme that is checked is the one the page acts on. Accepted URLs are
 * percent-encoded and get "&" as "&amp;" for a quoted attribute. The percent encoders share one
 * byte writer and differ only in which bytes they encode.
 */
#include "pages/HtmlSafety.h"

#include <cstring>

#include "feeds/NewsItem.h"
#include "pages/AsciiText.h"

namespace {

// -1 marks a byte that is not a hex digit and ends the digit loop.
int HexValue(char c) {
    if (IsAsciiDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Decodes the references that can change what a URL means: the five named ones of XML
// and numeric ones of ASCII characters. Every other "&" stays literal (and is written
// as "&amp;" later), so the page sees exactly the decoded text.
std::string DecodeReferences(const std::string& text) {
    static const struct {
        const char* name;
        char value;
    } named[] = {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        size_t used = 0;
        char value = 0;
        for (const auto& reference : named) {
            // The text is decoded in a single pass: i jumps past each decoded reference. So
            // "&amp;lt;" gives "&lt;", not "<".
            if (text.compare(i + 1, std::strlen(reference.name), reference.name) == 0) {
                used = 1 + std::strlen(reference.name);
                value = reference.value;
                break;
            }
        }
        if (used == 0 && i + 1 < text.size() && text[i + 1] == '#') {
            size_t j = i + 2;
            const bool hex = j < text.size() && (text[j] == 'x' || text[j] == 'X');
            j += hex ? 1 : 0;
            const size_t digits = j;
            long code = 0;
            // Reading stops once the code reaches 0x80. For "&#1000000000000" it stops after
            // "100"; the further digits then make it fail, so long runs cannot overflow.
            while (j < text.size() && code < 0x80) {
                const int digit =
                    hex ? HexValue(text[j]) : (IsAsciiDigit(text[j]) ? text[j] - '0' : -1);
                if (digit < 0) {
                    break;
                }
                code = code * (hex ? 16 : 10) + digit;
                ++j;
            }
            const bool moreDigits =
                j < text.size() && (hex ? HexValue(text[j]) >= 0 : IsAsciiDigit(text[j]));
            // The code must lie between 1 and 127, so "&#0;" and "&#128;" stay literal. The ";" is
            // optional: "&#60x" gives "<x".
            if (j > digits && !moreDigits && code > 0 && code < 0x80) {
                j += j < text.size() && text[j] == ';' ? 1 : 0;
                used = j - i;
                value = static_cast<char>(code);
            }
        }
        if (used > 0) {
            out += value;
            i += used - 1;
        } else {
            out += '&';
        }
    }
    return out;
}

// What the browser's URL parser keeps: no control bytes or blanks at either end and no
// tab or line break anywhere.
std::string TrimmedUrl(const std::string& url) {
    size_t begin = 0;
    size_t end = url.size();
    while (begin < end && static_cast<unsigned char>(url[begin]) <= 0x20) {
        ++begin;
    }
    while (end > begin && static_cast<unsigned char>(url[end - 1]) <= 0x20) {
        --end;
    }
    std::string out;
    for (size_t i = begin; i < end; ++i) {
        // Inner tabs and line breaks are removed too, so "java\tscript:" is checked as
        // "javascript:".
        if (url[i] != '\t' && url[i] != '\n' && url[i] != '\r') {
            out += url[i];
        }
    }
    return out;
}

// The scheme in lower case, or "" for a URL without one (a relative URL).
std::string SchemeOf(const std::string& url) {
    if (url.empty() || !IsAsciiLetter(url[0])) {
        return "";
    }
    size_t i = 1;
    while (i < url.size() && (IsAsciiLetter(url[i]) || IsAsciiDigit(url[i]) || url[i] == '+' ||
                              url[i] == '-' || url[i] == '.')) {
        ++i;
    }
    return i < url.size() && url[i] == ':' ? LowerAscii(url.substr(0, i)) : "";
}

std::string EncodeForAttribute(const std::string& url) {
    // Percent-encoding runs first. Its output holds no new "&", so each "&" is escaped exactly
    // once.
    std::string encoded = PercentEncode(url, "\"'<>`");
    ReplaceAll(encoded, "&", "&amp;");
    return encoded;
}

// A URL from a feed as the page will see it, with its scheme.
struct FeedUrl {
    explicit FeedUrl(const std::string& raw)
        : text(TrimmedUrl(DecodeReferences(raw))), scheme(SchemeOf(text)) {}
    std::string text;
    std::string scheme;
};

bool IsWebScheme(const std::string& scheme) {
    return scheme == "http" || scheme == "https";
}

// The text with the bytes for which `encoded` holds written as "%XX".
template <typename Encoded>
std::string PercentEncodeWhere(const std::string& text, Encoded encoded) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (encoded(c)) {
            out += '%';
            // Each encoded byte is written as two upper-case hex digits. A space gives "%20" and
            // 0xE9 gives "%E9".
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string PercentEncode(const std::string& text, const std::string& alsoEncoded) {
    return PercentEncodeWhere(text, [&alsoEncoded](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F || alsoEncoded.find(c) != std::string::npos;
    });
}

std::string PercentEncodePath(const std::string& path) {
    return PercentEncodeWhere(path, [](char c) {
        // NUL is tested on its own, because strchr also finds the string's terminating NUL.
        return !IsAsciiLetter(c) && !IsAsciiDigit(c) &&
               (c == '\0' || std::strchr("-._~/", c) == nullptr);
    });
}

std::string EscapeText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string SafeLinkUrl(const std::string& url) {
    const FeedUrl link(url);
    if (!IsWebScheme(link.scheme) && link.scheme != "mailto") {
        // A relative URL has an empty scheme and also becomes "#".
        return "#";
    }
    return EncodeForAttribute(link.text);
}

std::string DecodedLink(const std::string& url) {
    return FeedUrl(url).text;
}

std::string SafeAttributeUrl(const std::string& path) {
    return EncodeForAttribute(path);
}

std::string SafePictureUrl(const std::string& url) {
    const FeedUrl picture(url);
    return IsWebScheme(picture.scheme) ? EncodeForAttribute(picture.text) : "";
}

bool IsOpenableUrl(const std::string& url) {
    const std::string start = LowerAscii(url.substr(0, 8));
    return start.compare(0, 7, "http://") == 0 || start.compare(0, 8, "https://") == 0 ||
           start.compare(0, 7, "mailto:") == 0;
}
