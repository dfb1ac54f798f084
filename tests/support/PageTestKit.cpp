/*
 * Test helpers for page generation: a home with the cache, data and style folders in place and the
 * configuration open, a channel list built as loading builds it, small JPEG and GIF pictures, and
 * an occurrence counter. PageHome sets the folder values and creates the folders before it opens
 * the configuration, and it closes the configuration when it goes.
 */
#include "tests/support/PageTestKit.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include <jpeglib.h>

#include "app/AppConfig.h"
#include "app/AppValues.h"

namespace fs = std::filesystem;

PageHome::PageHome() {
    CacheRoot = Path() + "/cache/Brolavek/";
    FilesDir = CacheRoot + "pliki/";
    StyleDir = CacheRoot + "style/";
    StyleSheetName = "def.css";
    fs::create_directories(FilesDir);
    fs::create_directories(StyleDir);
    OpenAppConfig();
}

PageHome::~PageHome() {
    CloseAppConfig();
}

void PageHome::WriteData(const std::string& name, const std::string& text) const {
    WriteFileText(FilesDir + name, text);
}

std::string PageHome::ReadData(const std::string& name) const {
    return ReadFileText(FilesDir + name);
}

bool PageHome::HasData(const std::string& name) const {
    return fs::exists(FilesDir + name);
}

// Only .htm files are copied, over any file of the same name.
void PageHome::UseRepositoryTemplates() const {
    for (const auto& entry :
         fs::directory_iterator(std::string(BROLAVEK_SOURCE_DATA_DIR) + "/pliki")) {
        if (entry.path().extension() == ".htm") {
            fs::copy_file(entry.path(), FilesDir + entry.path().filename().string(),
                          fs::copy_options::overwrite_existing);
        }
    }
}

// The list owns the channel through its shared pointer, and urlMap gets a raw pointer to the same
// object; the returned reference stays valid while the list keeps the channel.
Channel& AddTestChannel(ChannelList& list, const std::string& url, int state,
                        const std::string& title) {
    auto channel = std::make_shared<Channel>(url, "", state);
    channel->title = title;
    list.channels.push_back(channel);
    list.urlMap[url] = channel.get();
    return *channel;
}

void BuildTestList(ChannelList& list, int startChoice, int userChannels) {
    SetBuiltinFeedUrls();
    list.channels.clear();
    list.urlMap.clear();
    list.builtinMains.clear();
    AddTestChannel(list, AlertFeedUrl, CHANNEL_ALERT, "Alert");
    for (int pair = 0; pair < 2; ++pair) {
        // startChoice 0 enables the news pair, 1 the sport pair, anything above 1 both; any other
        // value leaves both disabled.
        const bool enabled = startChoice > 1 || startChoice == pair;
        AddTestChannel(list, BuiltinFeedUrls[2 * pair], enabled ? CHANNEL_MAIN : CHANNEL_DISABLED,
                       pair == 0 ? "Wiadomosci" : "Sport");
        // Records the main channel's index between commas: after both pairs builtinMains is
        // ",1,,3,", with the alert at 0 and the partners at 2 and 4.
        list.builtinMains += "," + std::to_string(list.Count() - 1) + ",";
        AddTestChannel(list, BuiltinFeedUrls[2 * pair + 1],
                       enabled ? CHANNEL_PARTNER : CHANNEL_DISABLED);
    }
    for (int i = 0; i < userChannels; ++i) {
        const int index = list.Count();
        AddTestChannel(list, "http://feeds.example/" + std::to_string(index), CHANNEL_USER,
                       "U" + std::to_string(index));
    }
    list.connected = true;
    list.listPagePath = FilesDir + "listaKanalow";
}

void WriteTestJpeg(const std::string& path, int width, int height) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    // A pattern rather than one colour, so that the picture data fills more than a few bytes.
    std::vector<JSAMPLE> row(width * 3);
    // Each row byte is (i * 7 + row * 13) % 256, so byte 2 of row 1 is 27; there are three bytes
    // per pixel, as the RGB input declares.
    while (info.next_scanline < info.image_height) {
        for (size_t i = 0; i < row.size(); ++i) {
            row[i] = static_cast<JSAMPLE>((i * 7 + info.next_scanline * 13) % 256);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

void WriteTestGif(const std::string& path, int width, int height) {
    // Header, logical screen and colour table carry the size; the image data is that of
    // a single pixel, which is all that the size readers look past.
    std::string gif = "GIF89a";
    // Writes a 16-bit value low byte first: 300 becomes 0x2C then 0x01.
    const auto put16 = [&gif](int value) {
        gif += static_cast<char>(value & 0xFF);
        gif += static_cast<char>(value >> 8);
    };
    put16(width);
    put16(height);
    gif += std::string("\x80\x00\x00", 3);
    gif += std::string("\xFF\xFF\xFF\x00\x00\x00", 6);
    gif += ',';
    // The image is placed at 0,0 with the picture's own width and height.
    put16(0);
    put16(0);
    put16(width);
    put16(height);
    gif += '\0';
    gif += std::string("\x02\x02\x44\x01\x00;", 6);
    WriteFileText(path, gif);
}

size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    // Searching again from one past each match counts overlapping occurrences: "aa" occurs 3 times
    // in "aaaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}
