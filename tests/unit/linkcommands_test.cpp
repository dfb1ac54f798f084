/*
 * Checks how ParseLinkCommand splits a command URL into its scheme, number and argument, that
 * CommandUrl builds URLs it reads back, and when the number counts as read.
 */
#include <gtest/gtest.h>

#include "pages/LinkCommands.h"

TEST(LinkCommands, SplitsSchemeNumberAndArgument) {
    // For an invalid URL the number and argument are never compared, so the values given in those
    // rows are not checked.
    struct Case {
        std::string url;
        bool isCommand, valid;
        unsigned long number, argument;
    } cases[] = {
        {"wcmd://7/3", true, true, 7, 3},
        {"wcmd://5/0", true, true, 5, 0},
        {"wcmd://5/", true, false, 5, 0},    // the argument is empty
        {"wcmd://7/3/", true, false, 7, 0},  // the argument is not a number
        {"wcmd://-1/3", true, false, 0, 0},
        {"wcnl://100/", true, true, 100, 0},
        {"wcnl://5/x", true, true, 5, 0},  // the rest is ignored
        {"wcnl:///", true, false, 0, 0},
        {"nagl://2", true, false, 0, 0},  // no "/"
        {"nagl://3/", true, true, 3, 0},
        {"WCMD://7/3", false, false, 0, 0},  // schemes are case-sensitive
        {"http://example.org/", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        const LinkCommand link = ParseLinkCommand(c.url);
        EXPECT_EQ(link.isCommand, c.isCommand) << c.url;
        EXPECT_EQ(link.valid, c.valid) << c.url;
        if (c.valid) {
            EXPECT_EQ(link.number, c.number) << c.url;
            EXPECT_EQ(link.argument, c.argument) << c.url;
        }
    }
}

TEST(LinkCommands, CommandUrlReadsBack) {
    // CMD_REMOVE_CHANNEL is written as the number 0, and the argument follows the slash.
    EXPECT_EQ(CommandUrl(CMD_REMOVE_CHANNEL, 12), "wcmd://0/12");
    // Round trip: the number read back is the command's own value, and the argument stays 6.
    const LinkCommand link = ParseLinkCommand(CommandUrl(CMD_MOVE_DOWN, 6));
    EXPECT_TRUE(link.valid);
    EXPECT_EQ(link.number, CMD_MOVE_DOWN);
    EXPECT_EQ(link.argument, 6u);
}

TEST(LinkCommands, TellsWhetherTheNumberReadWhateverFollows) {
    // The number counts as read once digits end at a slash, whatever follows it; leading zeros are
    // accepted ("03" gives 3). Without the slash, or with a non-digit first, it is not read and
    // stays 0.
    struct Case {
        std::string url;
        bool numberRead;
        unsigned long number;
    } cases[] = {
        {"wcmd://3/", true, 3},   {"wcmd://03/x", true, 3}, {"wcmd://3", false, 0},
        {"wcmd://x3/", false, 0}, {"wcmd:///", false, 0},   {"nagl://4/", true, 4},
    };
    for (const Case& c : cases) {
        const LinkCommand link = ParseLinkCommand(c.url);
        EXPECT_EQ(link.numberRead, c.numberRead) << c.url;
        EXPECT_EQ(link.number, c.number) << c.url;
    }
}
