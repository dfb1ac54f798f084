#include "ui/DataFiles.h"

#include <wx/gifdecod.h>
#include <wx/image.h>
#include <wx/imagjpeg.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "app/AppValues.h"
#include "app/CacheFolders.h"
#include "platform/Files.h"

namespace {

// Start-up registers the image handlers; a window made before that (or in a test) must
// find them too.
void EnsureHandler(wxBitmapType type) {
    if (wxImage::FindHandler(type) != nullptr) {
        return;
    }
    switch (type) {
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

// Reads the picture file whole into `image`. The toolkit's GIF loader takes a file cut
// short and hands back part of a picture: GIFs are decoded here, and only a whole one
// counts.
bool ReadWholePicture(const std::string& path, wxBitmapType type, wxImage& image) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        return false;
    }
    wxLogNull quiet;  // a damaged file must not open an error box
    wxMemoryInputStream in(bytes.data(), bytes.size());
    bool read = false;
    if (type == wxBITMAP_TYPE_GIF) {
        wxGIFDecoder decoder;
        read = decoder.LoadGIF(in) == wxGIF_OK && decoder.ConvertToImage(0, &image);
    } else {
        EnsureHandler(type);
        read = image.LoadFile(in, type);
    }
    return read && image.IsOk() && image.GetWidth() > 0 && image.GetHeight() > 0;
}

std::string InstalledCopy(const std::string& path) {
    return InstalledDataDir() + "/pliki/" + path.substr(path.rfind('/') + 1);
}

// The picture of the data folder's file at `path`, or of the installation's copy when the
// data folder's is missing or damaged; not ok when no copy reads whole.
wxImage LoadPicture(const std::string& path, wxBitmapType type) {
    wxImage image;
    if (ReadWholePicture(path, type, image)) {
        return image;
    }
    const std::string installed = InstalledCopy(path);
    if (installed != path && ReadWholePicture(installed, type, image)) {
        return image;
    }
    return wxImage();
}

}  // namespace

wxBitmap LoadDataBitmap(const std::string& fileName, wxBitmapType type) {
    const wxImage image = LoadPicture(FilesDir + fileName, type);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

wxCursor LoadDataCursor(const std::string& fileName, wxStockCursor fallback) {
    wxImage image = LoadPicture(FilesDir + fileName, wxBITMAP_TYPE_CUR);
    if (image.IsOk()) {
        for (const wxString option : {wxIMAGE_OPTION_CUR_HOTSPOT_X, wxIMAGE_OPTION_CUR_HOTSPOT_Y}) {
            if (!image.HasOption(option)) {
                image.SetOption(option, 0);
            }
        }
        wxCursor cursor(image);
        if (cursor.IsOk()) {
            return cursor;
        }
    }
    return wxCursor(fallback);
}

wxIcon LoadDataIcon(const std::string& path) {
    wxIcon icon;
    const wxImage image = LoadPicture(path, wxBITMAP_TYPE_ICO);
    if (image.IsOk()) {
        icon.CopyFromBitmap(wxBitmap(image));
    }
    return icon;
}

std::string DataFilePath(const std::string& fileName) {
    const std::string path = FilesDir + fileName;
    const std::string installed = InstalledCopy(path);
    return !FileExists(path) && FileExists(installed) ? installed : path;
}

wxIcon LoadAppIcon() {
    return LoadDataIcon(FilesDir + "tolvin.ico");
}
