#include "pages/ImageSize.h"

#include <csetjmp>
#include <cstdio>
#include <string>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

#include "platform/Files.h"

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. A file that
// ends early is only a warning to it (it fills the rest of the picture with grey): that is
// turned into a failure as well.
struct JpegErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void LeaveOnJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrorJump*>(info->err)->jump, 1);
}

void LeaveWhenCutOff(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) {
        LeaveOnJpegError(info);
    }
}

// Decodes the whole picture, at an eighth of its size since only the decoding matters,
// and takes the size from its header. Kept free of objects with destructors: a longjmp
// may leave it.
bool DecodeJpeg(const std::string& bytes, PictureSize& size) {
    jpeg_decompress_struct info = {};
    JpegErrorJump error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = LeaveOnJpegError;
    error.manager.emit_message = LeaveWhenCutOff;
    JSAMPARRAY rows = nullptr;
    volatile bool ok = false;
    if (setjmp(error.jump) == 0) {
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                     static_cast<unsigned long>(bytes.size()));
        if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK && info.image_width > 0 &&
            info.image_height > 0) {
            info.scale_num = 1;
            info.scale_denom = 8;
            info.dct_method = JDCT_IFAST;
            info.do_fancy_upsampling = FALSE;
            jpeg_start_decompress(&info);
            rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                             info.output_width * info.output_components, 1);
            while (info.output_scanline < info.output_height) {
                jpeg_read_scanlines(&info, rows, 1);
            }
            jpeg_finish_decompress(&info);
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
    std::string bytes;
    return ReadWholeFile(path, bytes) && DecodeJpeg(bytes, size);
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
