// The allow-list for item descriptions: what a feed may show, rebuilt by us, so that the
// page gets only tags and attributes that cannot act.

#include <initializer_list>
#include <string>
#include <vector>

#include "pages/AsciiText.h"
#include "pages/HtmlSafety.h"

namespace {

const size_t npos = std::string::npos;

// These are the five bytes the browser's tokenizer treats as white space between names and
// attributes.
bool IsHtmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

struct Attribute {
    std::string name;
    std::string value;
};

// The name is lower-cased. closing marks "</name". Attributes keep source order, and a repeated
// one is kept each time.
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
        // Slashes are skipped like spaces, as a browser does. "<br/>" has no attributes, and
        // "<img/src=x>" reads src "x".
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
        // The first byte of a name is taken whatever it is. So "<a =x>" yields an attribute named
        // "=x" with no value.
        const size_t attributeStart = i++;
        while (i < n && !IsHtmlSpace(text[i]) && text[i] != '/' && text[i] != '>' &&
               text[i] != '=') {
            ++i;
        }
        attribute.name = LowerAscii(text.substr(attributeStart, i - attributeStart));
        // The "=" is looked for past spaces with j. Without one, the attribute has no value and i
        // stays at the end of its name.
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
                // A quoted value runs to the same quote and may hold ">" and spaces. In "<a
                // title='a>b'>", title is "a>b".
                const size_t close = text.find(text[i], i + 1);
                if (close == npos) {
                    return npos;
                }
                attribute.value = text.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const size_t valueStart = i;
                // An unquoted value ends only at white space or ">". A "/" stays in it, so
                // href=/x/ keeps "/x/".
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
    // Accepts one to four digits, 0 to 9999. "100px", "-1" and "" are refused.
    if (value.empty() || value.size() > 4) {
        return false;
    }
    for (char c : value) {
        if (!IsAsciiDigit(c)) {
            return false;
        }
    }
    return true;
}

// The kept form of an allowed opening tag, or "" when the element must go (a picture
// that is not on the web).
std::string RebuildTag(const Tag& tag) {
    std::string out = "<" + tag.name;
    // Only the listed element and attribute pairs are written. Every other attribute, such as an
    // event handler or style, is dropped by the continue.
    for (const Attribute& attribute : tag.attributes) {
        const std::string& name = attribute.name;
        std::string value;
        if (tag.name == "a" && name == "href") {
            value = SafeLinkUrl(attribute.value);
        } else if (tag.name == "img" && name == "src") {
            value = SafePictureUrl(attribute.value);
            // One unusable src drops the whole picture, not just the attribute.
            if (value.empty()) {
                return "";
            }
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
    // title and alt values are escaped, so none of them can hold a quote. The search therefore
    // matches only a real src attribute, and a picture without one is dropped.
    if (tag.name == "img" && out.find(" src=\"") == npos) {
        return "";
    }
    return out + ">";
}

// The position after the closing tag of `name` that follows `from`, or the end.
size_t SkipElementContent(const std::string& lowered, size_t from, const std::string& name) {
    // lowered comes from LowerAscii, which changes letters in place. Its positions are therefore
    // those of the original text.
    const std::string closing = "</" + name;
    for (size_t at = lowered.find(closing, from); at != npos; at = lowered.find(closing, at + 1)) {
        const size_t after = at + closing.size();
        // The name must end here, so "</scriptx>" does not close a script.
        if (after >= lowered.size() || IsHtmlSpace(lowered[after]) || lowered[after] == '/' ||
            lowered[after] == '>') {
            const size_t end = lowered.find('>', after);
            return end == npos ? lowered.size() : end + 1;
        }
    }
    // An element that is never closed takes the rest of the description with it.
    return lowered.size();
}

// Closes the innermost open element of that name, and any opened inside it.
void CloseElement(const std::string& name, std::vector<std::string>& open, std::string& out) {
    // With open [p, b, i], "</b>" writes "</i></b>" and leaves [p]. A name not open writes
    // nothing.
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
            // A ">" outside a tag is escaped and NUL bytes are dropped. "&" is copied as it is, so
            // the feed's entities still show.
            if (c == '>') {
                out += "&gt;";
            } else if (c != '\0') {
                out += c;
            }
            ++i;
            continue;
        }
        const char next = i + 1 < n ? html[i + 1] : '\0';
        // Only "<" before a letter, or before "/" and a letter, starts a tag, as in a browser.
        if (IsAsciiLetter(next) || (next == '/' && i + 2 < n && IsAsciiLetter(html[i + 2]))) {
            Tag tag;
            const size_t after = ReadTag(html, i, tag);
            if (after == npos) {
                break;  // the text ends inside a tag, which a browser drops as well
            }
            i = after;
            // Closing tags are never copied. They are written from the open stack, so "</div>"
            // with no open div vanishes.
            if (tag.closing) {
                CloseElement(tag.name, open, out);
            } else if (IsDroppedWithContent(tag.name)) {
                i = SkipElementContent(lowered, i, tag.name);
            } else if (IsAllowedElement(tag.name)) {
                const std::string rebuilt = RebuildTag(tag);
                out += rebuilt;
                // A void element, or a picture that was refused, is not pushed, so no closing tag
                // is ever written for it.
                if (!rebuilt.empty() && !IsVoidElement(tag.name)) {
                    open.push_back(tag.name);
                }
            }
            continue;
        }
        // "<!", "<?" and "</" not followed by a letter are skipped to the next ">". A comment is
        // skipped to its "-->", and an unterminated one drops the rest of the text.
        if (next == '!' || next == '?' || next == '/') {
            // Comments, declarations, processing instructions and stray end tags.
            const bool comment = html.compare(i, 4, "<!--") == 0;
            const size_t end = comment ? html.find("-->", i + 4) : html.find('>', i);
            i = end == npos ? n : end + (comment ? 3 : 1);
            continue;
        }
        // Any other "<" is text. "1 < 2" becomes "1 &lt; 2".
        out += "&lt;";
        ++i;
    }
    // Elements still open are closed innermost first. Open [ul, li] becomes "</li></ul>".
    while (!open.empty()) {
        out += "</" + open.back() + ">";
        open.pop_back();
    }
    return out;
}
