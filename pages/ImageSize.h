#pragma once

#include <string>

// Sizes of pictures in the data folder, read from their headers without decoding them.

struct PictureSize {
    int width = 0;
    int height = 0;
};

// True when the file is a JPEG picture whose header gives its size.
bool ReadJpegSize(const std::string& path, PictureSize& size);

// True when the file is a GIF picture; its logical screen size.
bool ReadGifSize(const std::string& path, PictureSize& size);
