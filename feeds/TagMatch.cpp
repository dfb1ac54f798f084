#include "feeds/TagMatch.h"

#include <cstring>

#include "feeds/RegexTagMatch.h"
#include "feeds/TextSearch.h"

// Every expression cut here has the shape: a literal opening text, for elements a run up
// to the next ">" ("[^>]*>"), the group (a starred run of one byte class), a literal closing
// text. For such an expression the POSIX leftmost-longest match is found directly: try the
// openings from the left; the group starts at a fixed place after each; it may run until
// the first byte its class excludes (its reach); the longest match ends with the last
// closing text that starts inside that reach. Openings whose group would start inside the
// reach of a failed one fail too, so each byte is scanned about once.

namespace {

// The byte classes of the inner patterns the program uses.
enum class Run {
    AnyByte,          // ".*": the engine's "." takes every byte but NUL
    NoLt,             // "[^<]*"
    NoLtNoBackslash,  // "[^<\]*": the backslash is literal inside brackets
    NoQuote,          // "[^\"]*" of the attribute expression
};

bool KnownRun(const std::string& inner, Run& run) {
    if (inner == ".*") {
        run = Run::AnyByte;
    } else if (inner == "[^<]*") {
        run = Run::NoLt;
    } else if (inner == "[^<\\]*") {
        run = Run::NoLtNoBackslash;
    } else {
        return false;
    }
    return true;
}

// A name that an extended expression reads as plain text. NUL would end the expression.
bool IsLiteral(const std::string& name) {
    for (char c : name) {
        if (c == '\0' || std::strchr(".[]()*+?{}|^$\\", c) != nullptr) {
            return false;
        }
    }
    return true;
}

// First position at or after `from` holding a byte the run excludes; the text's size
// when there is none.
size_t RunEnd(const std::string& text, size_t from, Run run) {
    const size_t size = text.size();
    switch (run) {
        case Run::AnyByte:
            return FindByte(text, '\0', from, size);
        case Run::NoLt:
            return FindByte(text, '<', from, size);
        case Run::NoQuote:
            return FindByte(text, '"', from, size);
        case Run::NoLtNoBackslash:
            return FindByte(text, '\\', from, FindByte(text, '<', from, size));
    }
    return from;
}

struct Match {
    size_t start, groupStart, groupEnd, end;
};

bool IsTagNameEnd(const std::string& text, size_t at) {
    if (at >= text.size()) {
        return false;
    }
    const char c = text[at];
    return c == '>' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Leftmost-longest match of: open, "[^>]*>" when throughTagEnd, the run as the group, close.
// With exactName, only an opening followed by ">" or white space counts: the tag end is then
// the first ">" after it either way, as "([ \t\r\n][^>]*)?>" finds it.
bool MatchShape(const std::string& text, const std::string& open, bool throughTagEnd, Run run,
                const std::string& close, Match& match, bool exactName = false) {
    size_t tagEnd = 0;
    bool haveTagEnd = false;
    const auto groupStart = [&](size_t start) {
        const size_t afterOpen = start + open.size();
        if (!throughTagEnd) {
            return afterOpen;
        }
        if (!haveTagEnd || tagEnd < afterOpen) {
            tagEnd = text.find('>', afterOpen);
            haveTagEnd = true;
        }
        return tagEnd == std::string::npos ? tagEnd : tagEnd + 1;
    };
    const auto attempt = [&](size_t start, size_t from, size_t& reach) {
        if (exactName && !IsTagNameEnd(text, start + open.size())) {
            reach = start;  // no match begins here; later openings are not affected
            return false;
        }
        reach = RunEnd(text, from, run);
        const size_t groupEnd = FindLastBetween(text, close, from, reach);
        if (groupEnd == std::string::npos) {
            return false;
        }
        match = {start, from, groupEnd, groupEnd + close.size()};
        return true;
    };
    return TryOpenings(text, open, groupStart, attempt);
}

// Group 0 is the whole match, group 1 the run; any other group does not exist.
std::string Group(const std::string& text, const Match& match, int group) {
    if (group == 0) {
        return text.substr(match.start, match.end - match.start);
    }
    if (group == 1) {
        return text.substr(match.groupStart, match.groupEnd - match.groupStart);
    }
    return "";
}

}  // namespace

std::string GetTagContent(const std::string& text, const std::string& tag, const std::string& inner,
                          int group) {
    Run run;
    if (!IsLiteral(tag) || !KnownRun(inner, run)) {
        return RegexTagContent(text, tag, inner, group);
    }
    Match match;
    if (!MatchShape(text, "<" + tag, true, run, "</" + tag + ">", match)) {
        return "";
    }
    return Group(text, match, group);
}

std::string GetExactTagContent(const std::string& text, const std::string& tag,
                               const std::string& inner, int group) {
    Run run;
    if (!IsLiteral(tag) || !KnownRun(inner, run)) {
        return RegexExactTagContent(text, tag, inner, group);
    }
    Match match;
    if (!MatchShape(text, "<" + tag, true, run, "</" + tag + ">", match, true)) {
        return "";
    }
    return Group(text, match, group);
}

size_t FindOpeningTag(const std::string& text, const std::string& name, size_t from) {
    const std::string open = "<" + name;
    size_t at = FindText(text, open, from);
    while (at != std::string::npos && !IsTagNameEnd(text, at + open.size())) {
        at = FindText(text, open, at + 1);
    }
    return at;
}

std::string GetTagAttribute(const std::string& text, const std::string& tag,
                            const std::string& attribute, const std::string& inner, int group) {
    Run run;
    if (!IsLiteral(tag) || !IsLiteral(attribute) || !KnownRun(inner, run)) {
        return RegexTagAttribute(text, tag, attribute, inner, group);
    }
    Match match;
    if (!MatchShape(text, "<" + tag, false, run, "/>", match)) {
        return "";
    }
    const std::string element = Group(text, match, group);
    if (element.empty() ||
        !MatchShape(element, attribute + "=\"", false, Run::NoQuote, "\"", match)) {
        return "";
    }
    return Group(element, match, group);
}
