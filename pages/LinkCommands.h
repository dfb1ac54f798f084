#pragma once

#include <string>

// The links by which the generated pages command the program: a scheme, a decimal
// command number, "/" and, for "wcmd://", a decimal argument.

inline constexpr char SCHEME_COMMAND[] = "wcmd://";   // channel management, window commands
inline constexpr char SCHEME_CHANNEL[] = "wcnl://";   // tabs, channel selection, settings
inline constexpr char SCHEME_HEADLINE[] = "nagl://";  // main window and ticker bar

// "wcmd://" commands; the argument is a channel index where one is needed.
enum CommandNumber : unsigned long {
    CMD_REMOVE_CHANNEL = 0,
    CMD_MOVE_UP = 1,
    CMD_MOVE_DOWN = 2,
    CMD_MARK_SEEN_AND_QUIT = 3,
    CMD_RELOAD_LIST = 4,
    CMD_ADD_SOURCE = 5,
    CMD_BACK_TO_NEWS = 6,
    CMD_SELECT_CHANNEL = 7,
};

// "wcnl://" commands besides a channel index.
enum ChannelLinkNumber : unsigned long {
    TABS_FORWARD = 100,
    TABS_BACK = 200,
    OPEN_SETTINGS = 300,
};

// "nagl://" commands.
enum HeadlineLinkNumber : unsigned long {
    HIDE_MAIN_WINDOW = 2,
    SHOW_TICKER_BAR = 3,
    CLOSE_TICKER_BAR = 4,
};

// "wcmd://" + command + "/" + argument.
std::string CommandUrl(unsigned long command, long argument);

// A link split into its parts. `valid` is false when the number (or, for "wcmd://", the
// argument) does not read as an unsigned decimal number or the "/" is missing; `isCommand`
// tells whether the URL uses one of the three schemes at all. `numberRead` tells that the
// number before the "/" did read, whatever follows it.
struct LinkCommand {
    bool isCommand = false;
    bool valid = false;
    bool numberRead = false;
    std::string scheme;
    unsigned long number = 0;
    unsigned long argument = 0;
};

LinkCommand ParseLinkCommand(const std::string& url);
