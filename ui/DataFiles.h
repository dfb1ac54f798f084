#pragma once

#include <string>

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/icon.h>

// Images, icons and cursors are read by file name from the data folder (FilesDir). A copy
// there that is damaged (it cannot be read whole) gives way to the installation's copy of
// the same name: start-up copies only missing files, so a damaged one would stay. A file
// that is missing, or damaged in both places, gives an empty bitmap or icon or the fallback
// cursor, silently: the windows draw nothing for it and go on. No picture that failed to
// read is ever handed to the toolkit.

wxBitmap LoadDataBitmap(const std::string& fileName, wxBitmapType type = wxBITMAP_TYPE_GIF);

// A cursor file with the hot spot it gives, else the top-left corner; `fallback` when it
// cannot be used.
wxCursor LoadDataCursor(const std::string& fileName, wxStockCursor fallback);

// An icon file of the data folder by its full path, as the tray keeps them; not ok when
// it cannot be used.
wxIcon LoadDataIcon(const std::string& path);

// The program's icon ("tolvin.ico") for a window's entry in window lists; not ok when the
// file cannot be used.
wxIcon LoadAppIcon();
