/*
 * Checks how Channel::BuildItemsPage fills templates from the data folder with a channel's items
 * to produce its page. itemyGL.htm serves the CHANNEL_MAIN channel and itemy.htm every other
 * state. The fixture installs compact templates that wrap each placeholder in brackets, pipes or
 * parentheses, so the expected strings show exactly what replaced each tag; written lines end in
 * CRLF. The last two tests cover reading picture sizes with ReadJpegSize and ReadGifSize,
 * including JPEGs cut short at different points.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/AppValues.h"
#include "feeds/Channel.h"
#include "pages/ImageSize.h"
#include "tests/support/PageTestKit.h"

namespace {

// P[] receives the lead picture with caption and size, and L[] receives the lead item. The <item>
// block repeats for each remaining item, T[] takes the link target and K[] the files folder.
const char kLeadTemplate[] =
    "P[<zdjecie_plik/>|<zdjecie_podpis/>|<zdjecie_szer/>x<zdjecie_wys/>]\n"
    "L[<glitem_url/>|<glitem_tekst/>|<glnr/>|<glitem_lead/>]\n"
    "<item>(<nr/>|<item_url/>|<item_tekst/>|<item_lead/>)</item>\n"
    "T[<target/>]K[<katalog_plikow/>]";
const char kListTemplate[] = "<item>(<nr/>|<item_url/>|<item_tekst/>|<katalog_plikow/>)</item>";

class ItemsPageTest : public testing::Test {
  protected:
    // LinkTarget is a global that one test sets, so it is cleared here before every test.
    void SetUp() override {
        home.WriteData("itemyGL.htm", kLeadTemplate);
        home.WriteData("itemy.htm", kListTemplate);
        LinkTarget.clear();
    }
    void AddItems(Channel& channel, int count) {
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            channel.items.emplace_back("T" + n, "http://l/" + n, "D" + n, "", "", "", "",
                                       ITEM_SEEN);
        }
    }
    // The page lives at the cache name GetCacheFileName gives for "htm".
    std::string PageOf(const Channel& channel) {
        return ReadFileText(channel.GetCacheFileName("htm", ""));
    }

    PageHome home;
};

}  // namespace

TEST_F(ItemsPageTest, LeadingChannelWithoutItemsShowsTheEmptyPicture) {
    WriteTestGif(FilesDir + "pusty.gif", 3, 2);
    Channel channel("http://main/", "", CHANNEL_MAIN);
    channel.BuildItemsPage(true);
    EXPECT_EQ(channel.pagePath, FilesDir + std::to_string(channel.id) + ".htm");
    EXPECT_EQ(PageOf(channel), "P[file://" + FilesDir +
                                   "pusty.gif||3x2]\r\n"
                                   "L[<glitem_url/>|<glitem_tekst/>|<glnr/>|<glitem_lead/>]\r\n"
                                   "\r\n"
                                   "T[]K[file://" +
                                   FilesDir + "]\r\n");
}

TEST_F(ItemsPageTest, MissingEmptyPictureGivesSizeZero) {
    Channel channel("http://main/", "", CHANNEL_MAIN);
    channel.BuildItemsPage(true);
    // When pusty.gif is missing, the size falls back to 0x0 instead of the page failing.
    EXPECT_NE(PageOf(channel).find("P[file://" + FilesDir + "pusty.gif||0x0]"), std::string::npos);
}

TEST_F(ItemsPageTest, LeadingChannelShowsTheLeadItemApartAndTheRestInTheBlock) {
    Channel channel("http://main/", "", CHANNEL_MAIN);
    AddItems(channel, 3);
    channel.BuildItemsPage(true);
    const std::string page = PageOf(channel);
    // Item 0 fills the lead section with number 0; only items 1 and 2 go through the block.
    EXPECT_NE(page.find("L[http://l/0|T0|0|D0]"), std::string::npos);
    EXPECT_NE(page.find("(1|http://l/1|T1|D1)(2|http://l/2|T2|D2)\r\n"), std::string::npos);
    // Two opening parentheses mean item 0 is not repeated in the block, and the block tags
    // themselves are removed.
    EXPECT_EQ(CountOf(page, "("), 2u);
    EXPECT_EQ(page.find("<item>"), std::string::npos);
    EXPECT_EQ(page.find("</item>"), std::string::npos);
}

TEST_F(ItemsPageTest, LeadingChannelIsBuiltOnlyWhenForced) {
    Channel channel("http://main/", "", CHANNEL_MAIN);
    AddItems(channel, 2);
    // Without forcing, the main channel writes no page and leaves pagePath empty.
    channel.BuildItemsPage(false);
    EXPECT_FALSE(home.HasData(std::to_string(channel.id) + ".htm"));
    EXPECT_TRUE(channel.pagePath.empty());
}

TEST_F(ItemsPageTest, OtherChannelsListEveryItemNumberedFromZero) {
    for (int state : {CHANNEL_USER, CHANNEL_PARTNER, CHANNEL_UNAVAILABLE, CHANNEL_DISABLED}) {
        Channel channel("http://user/" + std::to_string(state), "", state);
        AddItems(channel, 3);
        channel.BuildItemsPage(false);
        // In the list template K sits inside the block, so the folder URL repeats for each item,
        // numbered 0 to 2.
        EXPECT_EQ(PageOf(channel), "(0|http://l/0|T0|file://" + FilesDir +
                                       ")(1|http://l/1|T1|file://" + FilesDir +
                                       ")(2|http://l/2|T2|file://" + FilesDir + ")\r\n")
            << state;
    }
}

TEST_F(ItemsPageTest, LeadPictureIsTheFirstItemsJpegWithItsTrueSize) {
    Channel channel("http://main/", "", CHANNEL_MAIN);
    const std::string picture = channel.GetCacheFileName("jpg", "Z");
    WriteTestJpeg(picture, 37, 21);
    channel.items.emplace_back("T", "http://l/", "D", "http://img/a.jpg", picture,
                               "Podpis \"zdj\xEA"
                               "cia\"",
                               "", ITEM_SEEN);
    channel.BuildItemsPage(true);
    // Caption quotes become &quot; while the code page letter passes unchanged; the size comes
    // from the stored file, 37x21.
    EXPECT_NE(PageOf(channel).find("P[file://" + picture +
                                   "|Podpis &quot;zdj\xEA"
                                   "cia&quot;|37x21]"),
              std::string::npos);
}

TEST_F(ItemsPageTest, PictureThatIsNotJpegOrHasNoUrlFallsBackToTheEmptyPicture) {
    WriteTestGif(FilesDir + "pusty.gif", 1, 1);
    Channel channel("http://main/", "", CHANNEL_MAIN);
    const std::string picture = channel.GetCacheFileName("jpg", "Z");
    enum Picture { GIF, JPEG, JPEG_CUT_OFF };
    struct Case {
        std::string enclosureUrl;
        Picture picture;
    } cases[] = {{"http://img/a.gif", GIF}, {"", JPEG}, {"http://img/a.jpg", JPEG_CUT_OFF}};
    // One file is rewritten for each case and items.assign leaves a single item. A GIF under a jpg
    // name, a JPEG with an empty enclosure URL and a truncated JPEG each fall back to the 1x1
    // pusty.gif.
    for (const Case& c : cases) {
        if (c.picture == GIF) {
            WriteTestGif(picture, 40, 30);
        } else {
            WriteTestJpeg(picture, 40, 30);
        }
        if (c.picture == JPEG_CUT_OFF) {
            // Halving the file cuts into its picture data, so it no longer counts as a picture.
            std::filesystem::resize_file(picture, std::filesystem::file_size(picture) / 2);
        }
        channel.items.assign(
            1, NewsItem("T", "http://l/", "D", c.enclosureUrl, picture, "P", "", ITEM_SEEN));
        channel.BuildItemsPage(true);
        EXPECT_NE(PageOf(channel).find("P[file://" + FilesDir + "pusty.gif||1x1]"),
                  std::string::npos)
            << c.enclosureUrl;
    }
}

TEST_F(ItemsPageTest, TemplateWithoutBlockStillWritesThePageAndAMissingOneWritesNone) {
    home.WriteData("itemy.htm", "<p><katalog_plikow/>|<target/></p>");
    LinkTarget = "target='BROLAVEK'";
    Channel channel("http://user/", "", CHANNEL_USER);
    AddItems(channel, 2);
    channel.BuildItemsPage(false);
    // A template with no <item> block is still written, with LinkTarget filling <target/>.
    EXPECT_EQ(PageOf(channel), "<p>file://" + FilesDir + "|target='BROLAVEK'</p>\r\n");

    // Missing here and in the installation: the page stays as it was, never emptied.
    std::remove((FilesDir + "itemy.htm").c_str());
    const std::string empty = home.Path() + "/pusta-instalacja";
    std::filesystem::create_directories(empty + "/pliki");
    setenv("BROLAVEK_DATA_DIR", empty.c_str(), 1);
    channel.BuildItemsPage(false);
    EXPECT_EQ(PageOf(channel), "<p>file://" + FilesDir + "|target='BROLAVEK'</p>\r\n");
    std::remove(channel.pagePath.c_str());
    channel.BuildItemsPage(false);
    EXPECT_FALSE(home.HasData(std::to_string(channel.id) + ".htm"));
}

TEST_F(ItemsPageTest, HostileFeedTextCannotActInThePage) {
    home.WriteData("itemy.htm",
                   "<item><a href=\"<item_url/>\"><item_tekst/></a><div><item_lead/></div></item>");
    Channel channel("http://user/", "", CHANNEL_USER);
    channel.items.emplace_back("<img src=x onerror=alert(1)><katalog_plikow/>",
                               "javascript:alert(document.cookie)",
                               "&lt;script&gt;alert(1)&lt;/script&gt;Tekst "
                               "&lt;iframe src=&quot;http://evil/&quot;&gt;&lt;/iframe&gt;"
                               "&lt;a href=&quot;wcmd://3/0&quot; onclick=&quot;x()&quot;&gt;"
                               "link&lt;/a&gt;",
                               "", "", "", "", ITEM_SEEN);
    channel.items.emplace_back("ok", "http://x/\" onmouseover=\"alert(1)", "", "", "", "", "",
                               ITEM_SEEN);
    channel.BuildItemsPage(false);
    const std::string page = PageOf(channel);
    // The title is escaped and the javascript link becomes "#". The description is entity-decoded
    // and then sanitised: script and iframe vanish and the wcmd link becomes "#" without its
    // onclick. The second item's quotes and space are percent-encoded, and its empty description
    // leaves an empty div.
    EXPECT_EQ(page,
              "<a href=\"#\">&lt;img src=x onerror=alert(1)&gt;&lt;katalog_plikow/&gt;</a>"
              "<div>Tekst <a href=\"#\">link</a></div>"
              "<a href=\"http://x/%22%20onmouseover=%22alert(1)\">ok</a><div></div>\r\n");
}

TEST(ImageSize, ReadsJpegAndGifHeadersAndRejectsOtherFiles) {
    PageHome home;
    const std::string jpeg = FilesDir + "a.jpg";
    const std::string gif = FilesDir + "a.gif";
    WriteTestJpeg(jpeg, 640, 427);
    WriteTestGif(gif, 310, 9);
    // The data starts like a JPEG but holds nothing more, so its size must not be read from it.
    home.WriteData("broken.jpg", "\xFF\xD8\xFF\xE0 not really");
    PictureSize size;
    EXPECT_TRUE(ReadJpegSize(jpeg, size));
    EXPECT_EQ(size.width, 640);
    EXPECT_EQ(size.height, 427);
    EXPECT_TRUE(ReadGifSize(gif, size));
    EXPECT_EQ(size.width, 310);
    EXPECT_EQ(size.height, 9);
    // Each reader rejects the other format and a missing file, returning false rather than a size.
    EXPECT_FALSE(ReadJpegSize(gif, size));
    EXPECT_FALSE(ReadJpegSize(FilesDir + "broken.jpg", size));
    EXPECT_FALSE(ReadJpegSize(FilesDir + "missing.jpg", size));
    EXPECT_FALSE(ReadGifSize(jpeg, size));
}

// A JPEG counts only when it decodes to its end: one cut off after its header, or anywhere
// in its picture data, is no picture.
TEST(ImageSize, JpegCutOffIsNoPicture) {
    PageHome home;
    WriteTestJpeg(FilesDir + "whole.jpg", 320, 240);
    const std::string bytes = home.ReadData("whole.jpg");
    const size_t scan = bytes.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    const auto byte = [&bytes](size_t at) { return static_cast<unsigned char>(bytes[at]); };
    // Skips the two marker bytes and then as many bytes as the big-endian value right after them.
    // A marker at 600 followed by 0x00 0x0C gives 600 + 2 + 12 = 614.
    const size_t data = scan + 2 + (byte(scan + 2) << 8 | byte(scan + 3));
    // At least 1000 bytes must follow, so the middle and near-end cuts land inside the picture
    // data.
    ASSERT_LT(data + 1000, bytes.size());
    struct Case {
        const char* what;
        size_t length;
    } cases[] = {
        {"cut right after its header", data},
        {"cut in the middle of its picture data", (data + bytes.size()) / 2},
        {"its last picture bytes missing", bytes.size() - 16},
    };
    PictureSize size;
    // The whole file is read correctly first, so each later failure comes from its cut alone.
    EXPECT_TRUE(ReadJpegSize(FilesDir + "whole.jpg", size));
    EXPECT_EQ(size.width, 320);
    for (const Case& c : cases) {
        // Each case overwrites cut.jpg with a shorter prefix of the same valid file.
        home.WriteData("cut.jpg", bytes.substr(0, c.length));
        EXPECT_FALSE(ReadJpegSize(FilesDir + "cut.jpg", size)) << c.what;
    }
}
