#pragma once

#include <string>

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/icon.h>

// Images, icons, cursors and the sound are read by file name from the data folder
// (FilesDir). A copy there that is missing (a full disk kept start-up from copying it, a
// cleaning tool took the folder) or damaged (it cannot be read whole) gives way to the
// installation's copy of the same name. A file missing or damaged in both places gives an
// empty bitmap or icon or the fallback cursor, silently: the windows draw nothing for it
// and go on. No picture that failed to read is ever handed to the toolkit.

wxBitmap LoadDataBitmap(const std::string& fileName, wxBitmapType type = wxBITMAP_TYPE_GIF);

// A cursor file with the hot spot it gives, else the top-left corner; `fallback` when it
// cannot be used.
wxCursor LoadDataCursor(const std::string& fileName, wxStockCursor fallback);

// An icon file of the data folder by its full path, as the tray keeps them; not ok when
// it cannot be used.
wxIcon LoadDataIcon(const std::string& path);

// The path of a data file read by path (the sound): the data folder's, or the
// installation's copy when the data folder lacks the file.
std::string DataFilePath(const std::string& fileName);

// The program's icon ("tolvin.ico") for a window's entry in window lists; not ok when the
// file cannot be used.
wxIcon LoadAppIcon();
