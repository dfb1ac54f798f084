#pragma once

#include <wx/defs.h>

// Window, control and placement identifiers shared by several windows.

// Every browser pane.
constexpr int ID_BROWSER_PANE = 501;
// Every link label.
constexpr int ID_LINK_LABEL = wxID_EXIT;
// The close button of the main window's and the pop-up's title bars.
constexpr int ID_TITLE_CLOSE = 8013;
// The pop-up notice's frame and the tray menu's refresh command share one number.
constexpr int ID_POPUP_FRAME = 8029;
constexpr int ID_TRAY_REFRESH = 8029;

// Where the ticker bar lives: the value of its "/krawedz" key.
constexpr int EDGE_TOP = 1;
constexpr int EDGE_BOTTOM = 2;
constexpr int EDGE_FLOATING = 3;

// What a resize grip changes.
constexpr int GRIP_CORNER = 8041;      // width and height
constexpr int GRIP_LEFT_RIGHT = 8042;  // width
constexpr int GRIP_TOP_BOTTOM = 8043;  // height
