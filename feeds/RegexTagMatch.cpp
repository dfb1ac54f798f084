/*
 * Builds POSIX extended expressions that wrap an inner pattern in an element or attribute shape
 * and returns one capture group of the match, or "" when nothing matches. MatchPosixGroup does all
 * the work for the three builders: it switches to the "C" locale, compiles, checks the group
 * number, matches the whole text and restores the locale.
 */
#include "feeds/RegexTagMatch.h"

#include <locale.h>
#include <regex.h>

#include <vector>

bool MatchPosixGroup(const std::string& pattern, int flags, const std::string& text, int group,
                     std::string& result) {
    // Created once and shared by every call; uselocale changes only the calling thread's locale,
    // and the previous one is put back on every path below.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    const locale_t previous = uselocale(cLocale);
    bool matched = false;
    regex_t expression;
    if (regcomp(&expression, pattern.c_str(), flags) == 0) {
        // Group 0 is the whole match and groups 1 to re_nsub are the parenthesised ones; any other
        // number skips matching and returns false.
        if (group >= 0 && static_cast<size_t>(group) <= expression.re_nsub) {
            std::vector<regmatch_t> groups(expression.re_nsub + 1);
            // REG_STARTEND: the text is matched by its length, NUL bytes included.
            groups[0].rm_so = 0;
            groups[0].rm_eo = static_cast<regoff_t>(text.size());
            if (regexec(&expression, text.c_str(), groups.size(), groups.data(), REG_STARTEND) ==
                0) {
                matched = true;
                const regmatch_t& taken = groups[group];
                // rm_so is -1 for a group that took no part in the match, which yields "".
                result = taken.rm_so >= 0 ? text.substr(taken.rm_so, taken.rm_eo - taken.rm_so)
                                          : std::string();
            }
        }
        // Freed only here, because only a successful regcomp leaves anything to free.
        regfree(&expression);
    }
    uselocale(previous);
    return matched;
}

namespace {

std::string ExtendedGroup(const std::string& pattern, const std::string& text, int group) {
    std::string result;
    MatchPosixGroup(pattern, REG_EXTENDED, text, group, result);
    return result;
}

}  // namespace

std::string RegexTagContent(const std::string& text, const std::string& tag,
                            const std::string& inner, int group) {
    return ExtendedGroup("<" + tag + "[^>]*>(" + inner + ")<\\/" + tag + ">", text, group);
}

std::string RegexExactTagContent(const std::string& text, const std::string& tag,
                                 const std::string& inner, int group) {
    if (group < 0 || group > 1) {
        return "";
    }
    // The optional attribute group comes first, so the caller's group 1 is taken from group 2; for
    // "<b x>hi</b>" with tag "b" it gives "hi".
    return ExtendedGroup("<" + tag + "([ \t\r\n][^>]*)?>(" + inner + ")<\\/" + tag + ">", text,
                         group == 0 ? 0 : 2);
}

std::string RegexTagAttribute(const std::string& text, const std::string& tag,
                              const std::string& attribute, const std::string& inner, int group) {
    const std::string element = ExtendedGroup("<" + tag + "(" + inner + ")\\/>", text, group);
    if (element.empty()) {
        return "";
    }
    // The second match runs on the first one's result with the same group number; its group 1 is
    // the quoted value.
    return ExtendedGroup(attribute + "=\"([^\"]*)\"", element, group);
}
