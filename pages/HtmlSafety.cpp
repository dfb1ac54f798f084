#include "pages/HtmlSafety.h"

#include <cstring>
#include <vector>

#include "feeds/NewsItem.h"

namespace {

const size_t npos = std::string::npos;

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (IsDigit(c)) {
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

std::string LowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

bool IsHtmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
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
            while (j < text.size() && code < 0x80) {
                const int digit = hex ? HexValue(text[j]) : (IsDigit(text[j]) ? text[j] - '0' : -1);
                if (digit < 0) {
                    break;
                }
                code = code * (hex ? 16 : 10) + digit;
                ++j;
            }
            const bool moreDigits =
                j < text.size() && (hex ? HexValue(text[j]) >= 0 : IsDigit(text[j]));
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
        if (url[i] != '\t' && url[i] != '\n' && url[i] != '\r') {
            out += url[i];
        }
    }
    return out;
}

// The scheme in lower case, or "" for a URL without one (a relative URL).
std::string SchemeOf(const std::string& url) {
    if (url.empty() || !IsLetter(url[0])) {
        return "";
    }
    size_t i = 1;
    while (i < url.size() && (IsLetter(url[i]) || IsDigit(url[i]) || url[i] == '+' ||
                              url[i] == '-' || url[i] == '.')) {
        ++i;
    }
    return i < url.size() && url[i] == ':' ? LowerAscii(url.substr(0, i)) : "";
}

std::string EncodeForAttribute(const std::string& url) {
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

// Description elements.

struct Attribute {
    std::string name;
    std::string value;
};

struct Tag {
    std::string name;
    bool closing = false;
    std::vector<Attribute> attributes;
};

// Reads the tag that begins at text[pos] ("<" followed by a letter, or by "/" and a
// letter) the way a browser tokenizes it. Returns the position after its ">", or npos
// when the text ends inside the tag.
size_t ReadTag(const std::string& text, size_t pos, Tag& tag) {
    const size_t n = text.size();
    size_t i = pos + 1;
    tag.closing = text[i] == '/';
    i += tag.closing ? 1 : 0;
    const size_t nameStart = i;
    while (i < n && !IsHtmlSpace(text[i]) && text[i] != '/' && text[i] != '>') {
        ++i;
    }
    tag.name = LowerAscii(text.substr(nameStart, i - nameStart));
    for (;;) {
        while (i < n && (IsHtmlSpace(text[i]) || text[i] == '/')) {
            ++i;
        }
        if (i >= n) {
            return npos;
        }
        if (text[i] == '>') {
            return i + 1;
        }
        Attribute attribute;
        const size_t attributeStart = i++;
        while (i < n && !IsHtmlSpace(text[i]) && text[i] != '/' && text[i] != '>' &&
               text[i] != '=') {
            ++i;
        }
        attribute.name = LowerAscii(text.substr(attributeStart, i - attributeStart));
        size_t j = i;
        while (j < n && IsHtmlSpace(text[j])) {
            ++j;
        }
        if (j < n && text[j] == '=') {
            i = j + 1;
            while (i < n && IsHtmlSpace(text[i])) {
                ++i;
            }
            if (i >= n) {
                return npos;
            }
            if (text[i] == '"' || text[i] == '\'') {
                const size_t close = text.find(text[i], i + 1);
                if (close == npos) {
                    return npos;
                }
                attribute.value = text.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const size_t valueStart = i;
                while (i < n && !IsHtmlSpace(text[i]) && text[i] != '>') {
                    ++i;
                }
                attribute.value = text.substr(valueStart, i - valueStart);
            }
        }
        tag.attributes.push_back(std::move(attribute));
    }
}

bool IsOneOf(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* candidate : names) {
        if (name == candidate) {
            return true;
        }
    }
    return false;
}

bool IsAllowedElement(const std::string& name) {
    return IsOneOf(name, {"a", "b", "strong", "i", "em", "u", "s", "small", "sub", "sup", "br", "p",
                          "div", "span", "ul", "ol", "li", "blockquote", "img"});
}

bool IsVoidElement(const std::string& name) {
    return name == "br" || name == "img";
}

// Elements whose content must not show either: code, styles, embedded documents, forms.
bool IsDroppedWithContent(const std::string& name) {
    return IsOneOf(name, {"script",   "style",     "iframe", "frameset", "object",   "applet",
                          "form",     "textarea",  "select", "button",   "noscript", "noembed",
                          "noframes", "template",  "title",  "svg",      "math",     "head",
                          "xmp",      "plaintext", "audio",  "video",    "canvas"});
}

bool IsPixelSize(const std::string& value) {
    if (value.empty() || value.size() > 4) {
        return false;
    }
    for (char c : value) {
        if (!IsDigit(c)) {
            return false;
        }
    }
    return true;
}

// The kept form of an allowed opening tag, or "" when the element must go (a picture
// that is not on the web).
std::string RebuildTag(const Tag& tag) {
    std::string out = "<" + tag.name;
    for (const Attribute& attribute : tag.attributes) {
        const std::string& name = attribute.name;
        std::string value;
        if (tag.name == "a" && name == "href") {
            value = SafeLinkUrl(attribute.value);
        } else if (tag.name == "img" && name == "src") {
            const FeedUrl source(attribute.value);
            if (!IsWebScheme(source.scheme)) {
                return "";
            }
            value = EncodeForAttribute(source.text);
        } else if (name == "title" || (tag.name == "img" && name == "alt")) {
            value = EscapeText(attribute.value);
        } else if (tag.name == "img" && (name == "width" || name == "height") &&
                   IsPixelSize(attribute.value)) {
            value = attribute.value;
        } else {
            continue;
        }
        out += " " + name + "=\"" + value + "\"";
    }
    if (tag.name == "img" && out.find(" src=\"") == npos) {
        return "";
    }
    return out + ">";
}

// The position after the closing tag of `name` that follows `from`, or the end.
size_t SkipElementContent(const std::string& lowered, size_t from, const std::string& name) {
    const std::string closing = "</" + name;
    for (size_t at = lowered.find(closing, from); at != npos; at = lowered.find(closing, at + 1)) {
        const size_t after = at + closing.size();
        if (after >= lowered.size() || IsHtmlSpace(lowered[after]) || lowered[after] == '/' ||
            lowered[after] == '>') {
            const size_t end = lowered.find('>', after);
            return end == npos ? lowered.size() : end + 1;
        }
    }
    return lowered.size();
}

// Closes the innermost open element of that name, and any opened inside it.
void CloseElement(const std::string& name, std::vector<std::string>& open, std::string& out) {
    for (size_t depth = open.size(); depth > 0; --depth) {
        if (open[depth - 1] == name) {
            while (open.size() >= depth) {
                out += "</" + open.back() + ">";
                open.pop_back();
            }
            return;
        }
    }
}

}  // namespace

std::string PercentEncode(const std::string& text, const std::string& alsoEncoded) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F || alsoEncoded.find(c) != std::string::npos) {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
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
        return "#";
    }
    return EncodeForAttribute(link.text);
}

std::string SafeAttributeUrl(const std::string& path) {
    return EncodeForAttribute(path);
}

bool IsOpenableUrl(const std::string& url) {
    const std::string start = LowerAscii(url.substr(0, 8));
    return start.compare(0, 7, "http://") == 0 || start.compare(0, 8, "https://") == 0 ||
           start.compare(0, 7, "mailto:") == 0;
}

std::string SanitizeDescription(const std::string& html) {
    const std::string lowered = LowerAscii(html);
    const size_t n = html.size();
    std::string out;
    out.reserve(n);
    std::vector<std::string> open;
    size_t i = 0;
    while (i < n) {
        const char c = html[i];
        if (c != '<') {
            if (c == '>') {
                out += "&gt;";
            } else if (c != '\0') {
                out += c;
            }
            ++i;
            continue;
        }
        const char next = i + 1 < n ? html[i + 1] : '\0';
        if (IsLetter(next) || (next == '/' && i + 2 < n && IsLetter(html[i + 2]))) {
            Tag tag;
            const size_t after = ReadTag(html, i, tag);
            if (after == npos) {
                break;  // the text ends inside a tag, which a browser drops as well
            }
            i = after;
            if (tag.closing) {
                CloseElement(tag.name, open, out);
            } else if (IsDroppedWithContent(tag.name)) {
                i = SkipElementContent(lowered, i, tag.name);
            } else if (IsAllowedElement(tag.name)) {
                const std::string rebuilt = RebuildTag(tag);
                out += rebuilt;
                if (!rebuilt.empty() && !IsVoidElement(tag.name)) {
                    open.push_back(tag.name);
                }
            }
            continue;
        }
        if (next == '!' || next == '?' || next == '/') {
            // Comments, declarations, processing instructions and stray end tags.
            const bool comment = html.compare(i, 4, "<!--") == 0;
            const size_t end = comment ? html.find("-->", i + 4) : html.find('>', i);
            i = end == npos ? n : end + (comment ? 3 : 1);
            continue;
        }
        out += "&lt;";
        ++i;
    }
    while (!open.empty()) {
        out += "</" + open.back() + ">";
        open.pop_back();
    }
    return out;
}
