#include "ui/DataFiles.h"

#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/imaggif.h>
#include <wx/imagjpeg.h>
#include <wx/log.h>

#include "app/AppValues.h"

namespace {

// Start-up registers the image handlers; a window made before that (or in a test) must
// find them too.
void EnsureHandler(wxBitmapType type) {
    if (wxImage::FindHandler(type) != nullptr) {
        return;
    }
    switch (type) {
        case wxBITMAP_TYPE_GIF:
            wxImage::AddHandler(new wxGIFHandler);
            break;
        case wxBITMAP_TYPE_JPEG:
            wxImage::AddHandler(new wxJPEGHandler);
            break;
        case wxBITMAP_TYPE_ICO:
            wxImage::AddHandler(new wxICOHandler);
            break;
        case wxBITMAP_TYPE_CUR:
            wxImage::AddHandler(new wxCURHandler);
            break;
        default:
            break;
    }
}

wxString DataPath(const std::string& fileName) {
    return wxString::FromUTF8(FilesDir + fileName);
}

}  // namespace

wxBitmap LoadDataBitmap(const std::string& fileName, wxBitmapType type) {
    const wxString path = DataPath(fileName);
    if (!wxFileExists(path)) {
        return wxBitmap();
    }
    EnsureHandler(type);
    wxLogNull quiet;  // a damaged file must not open an error box
    wxImage image;
    return image.LoadFile(path, type) ? wxBitmap(image) : wxBitmap();
}

wxCursor LoadDataCursor(const std::string& fileName, wxStockCursor fallback) {
    const wxString path = DataPath(fileName);
    if (wxFileExists(path)) {
        EnsureHandler(wxBITMAP_TYPE_CUR);
        wxLogNull quiet;
        wxCursor cursor(path, wxBITMAP_TYPE_CUR, 0, 0);
        if (cursor.IsOk()) {
            return cursor;
        }
    }
    return wxCursor(fallback);
}

wxIcon LoadAppIcon() {
    wxIcon icon;
    const wxBitmap bitmap = LoadDataBitmap("tolvin.ico", wxBITMAP_TYPE_ICO);
    if (bitmap.IsOk()) {
        icon.CopyFromBitmap(bitmap);
    }
    return icon;
}
