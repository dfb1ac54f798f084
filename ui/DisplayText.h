#pragma once

#include <string>

#include <wx/string.h>

// Feed text (code page 1250 bytes) turned into what a person reads on the screen, the way
// the pages show it: character references and named entities decoded one level, every run
// of white space a single blank, no blank at either end. A byte that code page 1250 leaves
// undefined, a reference to no character and a control character never reach the screen:
// the first two show as U+FFFD, the last is dropped.
wxString DisplayText(const std::string& cp1250);

// An HTML fragment (an item's description) as plain text: its tags give way to blanks,
// then it is read as DisplayText.
wxString PlainTextOf(const std::string& cp1250Html);

// Code page 1250 bytes as they are, undefined bytes as U+FFFD: for links and other text
// that is not shown as prose.
wxString FromCp1250(const std::string& cp1250);
