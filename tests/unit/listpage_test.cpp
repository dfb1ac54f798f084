/*
 * Builds the channel list page, the version page and the alert notice page from templates written
 * into a test data folder, then compares the files written there and the URLs a recording pane was
 * asked to load. A tag pair in a template is a section that is kept or dropped by state, and a
 * single tag is replaced by a value. Channel and feed text arrives escaped. A template missing
 * from the data folder is copied again from the installation; if it is missing from both, no page
 * is written.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <utility>

#include "app/AppValues.h"
#include "app/TickerApp.h"
#include "feeds/ChannelList.h"
#include "pages/AlertNoticePage.h"
#include "tests/support/PageTestKit.h"

namespace fs = std::filesystem;

namespace {

// The channel section repeats once per user channel. In the expected pages every template line
// ends in \r\n.
const char kListTemplate[] =
    "<plik_stylu/>\n"
    "<dodaj_kanal>[add <dodaj_kanal_url/>]</dodaj_kanal>\n"
    "<trwaAktualizacja>[refresh]</trwaAktualizacja>\n"
    "<kanall>(<zdjecie_kanal>{<kanal_zdjecie_plik/>}</zdjecie_kanal><lp/>|<kanal_url/>|"
    "<kanal_tytul/>|<kanal_opis/>|<kanal_data/>|<kanal_url_pokaz/>|<kanal_url_gora/>|"
    "<kanal_url_dol/>|<kanal_url_usun/>|<katalog_plikow/>)</kanall>\n"
    "<kanal_koniec/>";

class ListPageTest : public testing::Test {
  protected:
    void SetUp() override { home.WriteData("kanaly.htm", kListTemplate); }
    std::string Build() {
        list.BuildChannelListPage();
        return home.ReadData("listaKanalow.htm");
    }
    std::string Row(int position, int index, const std::string& picture = "") {
        const std::string i = std::to_string(index);
        return "(" + picture + std::to_string(position) + "|http://site/" + i + "|U" + i +
               "|opis|data|wcmd://7/" + i + "|wcmd://1/" + i + "|wcmd://2/" + i + "|wcmd://0/" + i +
               "|file://" + FilesDir + ")";
    }
    // Rebuilds the list with START_BOTH and userChannels user channels from FIRST_USER_CHANNEL on.
    // It then gives each of them a fixed link, description and date so the rows can be predicted.
    void Fill(int userChannels) {
        BuildTestList(list, START_BOTH, userChannels);
        for (int i = FIRST_USER_CHANNEL; i < list.Count(); ++i) {
            list.At(i)->link = "http://site/" + std::to_string(i);
            list.At(i)->description = "opis";
            list.At(i)->lastBuildDate = "data";
        }
    }

    PageHome home;
    ChannelList list;
};

}  // namespace

// The add link carries argument 0, the end tag becomes command 6, and each row's commands carry
// that row's list index rather than the channel itself.
TEST_F(ListPageTest, RowsCarryTheChannelCommands) {
    Fill(2);
    EXPECT_EQ(Build(), "file://" + StyleDir + "def.css\r\n[add wcmd://5/0]\r\n\r\n" + Row(1, 5) +
                           Row(2, 6) + "\r\nwcmd://6/0\r\n");
    // Moved down, the first channel is the second row with the argument 6.
    std::swap(list.channels[5], list.channels[6]);
    const std::string page = Build();
    EXPECT_NE(
        page.find("(1|http://site/6|U6|opis|data|wcmd://7/5|wcmd://1/5|wcmd://2/5|wcmd://0/5|"),
        std::string::npos);
    EXPECT_NE(
        page.find("(2|http://site/5|U5|opis|data|wcmd://7/6|wcmd://1/6|wcmd://2/6|wcmd://0/6|"),
        std::string::npos);
}

TEST_F(ListPageTest, AddLinkOnlyWhileThereIsRoomAndNoRefreshRuns) {
    // Fourteen channels leave one free place under MAX_CHANNELS, so the add section is kept. While
    // refreshing is set, the add section goes and the refresh section shows instead.
    Fill(MAX_CHANNELS - FIRST_USER_CHANNEL - 1);
    ASSERT_EQ(list.Count(), 14);
    EXPECT_NE(Build().find("[add wcmd://5/0]"), std::string::npos);
    EXPECT_EQ(Build().find("[refresh]"), std::string::npos);

    list.refreshing = true;
    EXPECT_EQ(Build().find("[add"), std::string::npos);
    EXPECT_NE(Build().find("[refresh]"), std::string::npos);

    list.refreshing = false;
    // Fill rebuilds the list, so the count reaches exactly 15, and a full list drops the add
    // section even with no refresh running.
    Fill(MAX_CHANNELS - FIRST_USER_CHANNEL);
    ASSERT_EQ(list.Count(), 15);
    EXPECT_EQ(Build().find("[add"), std::string::npos);
}

// With no user channel the row section yields nothing and leaves its line empty. No section tag
// survives, open or closed.
TEST_F(ListPageTest, NoUserChannelGivesNoRowAndNoMarker) {
    Fill(0);
    const std::string page = Build();
    EXPECT_EQ(page, "file://" + StyleDir + "def.css\r\n[add wcmd://5/0]\r\n\r\n\r\nwcmd://6/0\r\n");
    for (const char* marker : {"kanall>", "zdjecie_kanal>", "dodaj_kanal>", "trwaAktualizacja>"}) {
        EXPECT_EQ(page.find(marker), std::string::npos) << marker;
    }
}

// The picture section holds the file URL when a downloaded file exists. It stays as empty braces
// when only the image URL is set, and it is dropped when the channel has neither.
TEST_F(ListPageTest, PictureOnlyForChannelsWithAnImage) {
    Fill(3);
    list.At(6)->imageUrl = "http://site/logo.gif";
    list.At(6)->imageFile = FilesDir + "6.gif";
    list.At(7)->imageUrl = "http://site/logo.png";  // its download failed
    const std::string page = Build();
    EXPECT_NE(page.find(Row(1, 5) + Row(2, 6, "{file://" + FilesDir + "6.gif}") + Row(3, 7, "{}")),
              std::string::npos);
}

// A javascript link is written as "#". Title, description and date have &, <, > and quotes turned
// into entities, so tags inside them stay text. The image file path is percent-encoded inside its
// file URL.
TEST_F(ListPageTest, HostileChannelTextsCannotAct) {
    Fill(1);
    Channel& channel = *list.At(5);
    channel.link = "javascript:alert(1)";
    channel.title = "<script>alert(1)</script><kanal_url_usun/>";
    channel.description = "<img src=x onerror=alert(1)>";
    channel.lastBuildDate = "\"><iframe src=wcmd://3/0>";
    channel.imageUrl = "http://site/a.gif\" onerror=\"alert(1)";
    channel.imageFile = FilesDir + "5.gif\" onerror=\"alert(1)";
    const std::string page = Build();
    EXPECT_NE(page.find("({file://" + FilesDir +
                        "5.gif%22%20onerror%3D%22alert%281%29}1|#|"
                        "&lt;script&gt;alert(1)&lt;/script&gt;&lt;kanal_url_usun/&gt;|"
                        "&lt;img src=x onerror=alert(1)&gt;|"
                        "&quot;&gt;&lt;iframe src=wcmd://3/0&gt;|wcmd://7/5|"),
              std::string::npos)
        << page;
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("<img"), std::string::npos);
}

// Removing the data folder's template and pointing BROLAVEK_DATA_DIR at an empty installation
// leaves the template nowhere, so the build returns false and writes no list page.
TEST_F(ListPageTest, AMissingTemplateWritesNoPage) {
    std::remove((FilesDir + "kanaly.htm").c_str());
    const std::string empty = home.Path() + "/pusta-instalacja";
    fs::create_directories(empty + "/pliki");
    setenv("BROLAVEK_DATA_DIR", empty.c_str(), 1);
    Fill(2);
    EXPECT_FALSE(list.BuildChannelListPage());
    EXPECT_FALSE(home.HasData("listaKanalow.htm"));
}

// Tags are filled in the template's order. In the item link, & becomes &amp;, and the item title
// is escaped so the tag inside it stays text. From the description, stored escaped, <b> comes out
// as markup, while the script element and its text are dropped. Lines here end in a bare \n.
TEST(VersionPage, FillsTheTagsInOrderAndLoadsThePage) {
    PageHome home;
    home.WriteData("wersja.htm",
                   "<plik_stylu/>\n<a href=\"<adresPobierz/>\"><adresPobierzTytul/></a>\n"
                   "<komunikat/>|<wersja/>");
    TickerApp app;
    Channel channel("http://version/", "", CHANNEL_ALERT);
    channel.title = "1.3 <beta>";
    channel.items.emplace_back(
        "Pobierz <wersja/>", "http://portal/get?a=1&bv=0000",
        "Nowo&#347;ci: &lt;b&gt;szybciej&lt;/b&gt;&lt;script&gt;x&lt;/script&gt;", "", "", "", "",
        ITEM_SEEN);
    RecordingPane pane;
    app.OpenVersionPage(&pane, channel);
    EXPECT_EQ(home.ReadData("wersja_plik.htm"),
              "file://" + StyleDir +
                  "def.css\n<a href=\"http://portal/get?a=1&amp;bv=0000\">"
                  "Pobierz &lt;wersja/&gt;</a>\n"
                  "Nowo&#347;ci: <b>szybciej</b>|1.3 &lt;beta&gt;\n");
    ASSERT_EQ(pane.urls.size(), 1u);
    EXPECT_EQ(pane.urls[0], "file://" + FilesDir + "wersja_plik.htm");

    // Without a pane the page is written and nothing loaded. A template the data folder
    // lacks is copied again from the installation.
    std::remove((FilesDir + "wersja.htm").c_str());
    // With no pane the page is still written, and the template the data folder lacked is copied
    // back into it.
    app.OpenVersionPage(nullptr, channel);
    EXPECT_TRUE(home.HasData("wersja.htm"));
    const std::string installedPage = home.ReadData("wersja_plik.htm");
    EXPECT_NE(installedPage.find("1.3 &lt;beta&gt;"), std::string::npos) << installedPage;
    // Lacking in both places: no page is written, none is loaded into a blank pane.
    std::remove((FilesDir + "wersja.htm").c_str());
    const std::string empty = home.Path() + "/pusta-instalacja";
    fs::create_directories(empty + "/pliki");
    // With the template absent from both places, the earlier page file stays as it was, and the
    // blank pane is given a data: URL instead of a file URL.
    setenv("BROLAVEK_DATA_DIR", empty.c_str(), 1);
    RecordingPane blank;
    app.OpenVersionPage(&blank, channel);
    EXPECT_EQ(home.ReadData("wersja_plik.htm"), installedPage);
    ASSERT_EQ(blank.urls.size(), 1u);
    EXPECT_EQ(blank.urls[0].rfind("data:", 0), 0u) << blank.urls[0];
}

// With no new alert items the two notice tags are left as written. Once there are some, only the
// first new item of the channel at index 0 fills them.
TEST(AlertNoticePage, ShowsTheFirstNewAlertItem) {
    PageHome home;
    home.WriteData(
        "powiadom.htm",
        "<plik_stylu/>|<katalog_plikow/>\n<a href=\"<powiadom_url/>\"><powiadom_tekst/></a>");
    ChannelList list;
    BuildTestList(list, START_BOTH, 0);
    RecordingPane pane;

    BuildAlertNoticePage(list, &pane);
    EXPECT_EQ(home.ReadData("powiadom_plik.htm"),
              "file://" + StyleDir + "def.css|file://" + FilesDir +
                  "\n<a href=\"<powiadom_url/>\"><powiadom_tekst/></a>\n");

    Channel& alert = *list.At(0);
    // A wcmd link coming from an item is written as "#", and the quotes and tag in its title
    // become entities.
    alert.newItems.emplace_back("Pilne: \"<b>\"", "wcmd://3/0", "", "", "", "", "", ITEM_SEEN);
    alert.newItems.emplace_back("drugie", "http://b/", "", "", "", "", "", ITEM_SEEN);
    BuildAlertNoticePage(list, &pane);
    EXPECT_EQ(home.ReadData("powiadom_plik.htm"),
              "file://" + StyleDir + "def.css|file://" + FilesDir +
                  "\n<a href=\"#\">Pilne: &quot;&lt;b&gt;&quot;</a>\n");
    alert.newItems.front().link = "http://portal/a";
    BuildAlertNoticePage(list, nullptr);
    EXPECT_NE(home.ReadData("powiadom_plik.htm").find("href=\"http://portal/a\""),
              std::string::npos);
    // The call without a pane loaded nothing, so the pane holds only the file URL from the two
    // calls made with it.
    EXPECT_EQ(pane.urls, std::vector<std::string>(2, "file://" + FilesDir + "powiadom_plik.htm"));
}
