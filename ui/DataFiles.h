#pragma once

#include <string>

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/icon.h>

// Images and cursors are read by file name from the data folder (FilesDir). A file that
// is missing or unreadable gives an empty bitmap or the fallback cursor, silently: the
// windows draw nothing for it and go on.

wxBitmap LoadDataBitmap(const std::string& fileName, wxBitmapType type = wxBITMAP_TYPE_GIF);

// A cursor file with its hot spot at the top-left corner; `fallback` when it cannot be
// used.
wxCursor LoadDataCursor(const std::string& fileName, wxStockCursor fallback);

// The program's icon ("tolvin.ico") for a window's entry in window lists; not ok when the
// file cannot be used.
wxIcon LoadAppIcon();
