#include "feeds/TagMatch.h"

#include <locale.h>
#include <regex.h>

#include <vector>

namespace {

// Runs an extended, case-sensitive POSIX expression over the bytes of the text in the
// "C" locale and returns the group, or "" without a match.
std::string MatchGroup(const std::string& pattern, const std::string& text, int group) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    const locale_t previous = uselocale(cLocale);
    std::string result;
    regex_t expression;
    if (regcomp(&expression, pattern.c_str(), REG_EXTENDED) == 0) {
        std::vector<regmatch_t> groups(expression.re_nsub + 1);
        regmatch_t& whole = groups[0];
        whole.rm_so = 0;
        whole.rm_eo = static_cast<regoff_t>(text.size());
        if (static_cast<size_t>(group) <= expression.re_nsub &&
            regexec(&expression, text.c_str(), groups.size(), groups.data(), REG_STARTEND) == 0 &&
            groups[group].rm_so >= 0) {
            result = text.substr(groups[group].rm_so, groups[group].rm_eo - groups[group].rm_so);
        }
        regfree(&expression);
    }
    uselocale(previous);
    return result;
}

}  // namespace

std::string GetTagContent(const std::string& text, const std::string& tag, const std::string& inner,
                          int group) {
    return MatchGroup("<" + tag + "[^>]*>(" + inner + ")<\\/" + tag + ">", text, group);
}

std::string GetTagAttribute(const std::string& text, const std::string& tag,
                            const std::string& attribute, const std::string& inner, int group) {
    const std::string element = MatchGroup("<" + tag + "(" + inner + ")\\/>", text, group);
    if (element.empty()) {
        return "";
    }
    return MatchGroup(attribute + "=\"([^\"]*)\"", element, group);
}
