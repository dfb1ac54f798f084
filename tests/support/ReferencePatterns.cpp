/*
 * Fills the parse's matcher slots with versions on the POSIX engine and gives a parse fixed
 * surroundings that never reach out, for the comparison tests.
 */
#include "tests/support/ReferencePatterns.h"

#include <regex.h>

#include "feeds/RegexTagMatch.h"

bool ReferenceHasChannelTag(const std::string& text) {
    std::string ignored;
    return MatchPosixGroup("<channel[^<]*>", REG_EXTENDED | REG_ICASE, text, 0, ignored);
}

bool ReferenceDeclaredEncoding(const std::string& text, std::string& encoding) {
    // In the basic syntax the question mark is literal and only the escaped parentheses form group
    // 1, the quoted value.
    return MatchPosixGroup("<?xml .*encoding=[\"']\\([^\"']*\\)[\"']", REG_NEWLINE, text, 1,
                           encoding);
}

const FeedMatchers ReferenceMatchers = {RegexTagContent, RegexExactTagContent, RegexTagAttribute,
                                        ReferenceHasChannelTag, ReferenceDeclaredEncoding};

const FeedSurroundings OfflineSurroundings = {
    "brolavek.pl", [] { return std::string("0000"); },
    [](const std::string&, const std::string&) { return false; }};
