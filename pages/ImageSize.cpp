#include "pages/ImageSize.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "platform/Files.h"

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return.
struct JpegErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void LeaveOnJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrorJump*>(info->err)->jump, 1);
}

void IgnoreJpegMessage(j_common_ptr) {}

// Kept free of objects with destructors: a longjmp may leave it.
bool ReadJpegHeader(std::FILE* file, PictureSize& size) {
    jpeg_decompress_struct info = {};
    JpegErrorJump error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = LeaveOnJpegError;
    error.manager.output_message = IgnoreJpegMessage;
    volatile bool ok = false;
    if (setjmp(error.jump) == 0) {
        jpeg_create_decompress(&info);
        jpeg_stdio_src(&info, file);
        if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK && info.image_width > 0 &&
            info.image_height > 0) {
            size.width = static_cast<int>(info.image_width);
            size.height = static_cast<int>(info.image_height);
            ok = true;
        }
    }
    jpeg_destroy_decompress(&info);
    return ok;
}

}  // namespace

bool ReadJpegSize(const std::string& path, PictureSize& size) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    const bool ok = ReadJpegHeader(file, size);
    std::fclose(file);
    return ok;
}

bool ReadGifSize(const std::string& path, PictureSize& size) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes) || bytes.size() < 13 ||
        (bytes.compare(0, 6, "GIF87a") != 0 && bytes.compare(0, 6, "GIF89a") != 0)) {
        return false;
    }
    const auto byte = [&bytes](size_t at) { return static_cast<unsigned char>(bytes[at]); };
    size.width = byte(6) | byte(7) << 8;
    size.height = byte(8) | byte(9) << 8;
    return true;
}
