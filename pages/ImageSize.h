#pragma once

#include <string>

// Sizes of pictures in the data folder.

struct PictureSize {
    int width = 0;
    int height = 0;
};

// True when the file is a JPEG picture that decodes to its end (one cut off counts as
// none); its size from its header.
bool ReadJpegSize(const std::string& path, PictureSize& size);

// True when the file is a GIF picture; its logical screen size, read from its header.
bool ReadGifSize(const std::string& path, PictureSize& size);
