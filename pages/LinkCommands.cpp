#include "pages/LinkCommands.h"

namespace {

// An unsigned decimal number that takes up the whole, non-empty text.
bool ReadNumber(const std::string& text, unsigned long& number) {
    // Empty text and text over 19 digits are refused. Any non-digit byte fails, so "-1", "+3" and
    // " 4" are not numbers.
    if (text.empty() || text.size() > 19) {
        return false;
    }
    unsigned long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    number = value;
    return true;
}

}  // namespace

std::string CommandUrl(unsigned long command, long argument) {
    return std::string(SCHEME_COMMAND) + std::to_string(command) + "/" + std::to_string(argument);
}

LinkCommand ParseLinkCommand(const std::string& url) {
    LinkCommand link;
    for (const char* scheme : {SCHEME_COMMAND, SCHEME_CHANNEL, SCHEME_HEADLINE}) {
        if (url.rfind(scheme, 0) == 0) {
            link.isCommand = true;
            link.scheme = scheme;
        }
    }
    if (!link.isCommand) {
        return link;
    }
    const size_t start = link.scheme.size();
    const size_t slash = url.find('/', start);
    if (slash == std::string::npos || !ReadNumber(url.substr(start, slash - start), link.number)) {
        return link;
    }
    link.numberRead = true;
    if (link.scheme == SCHEME_COMMAND && !ReadNumber(url.substr(slash + 1), link.argument)) {
        return link;
    }
    link.valid = true;
    return link;
}
