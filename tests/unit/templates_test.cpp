// Every page built from the templates that the program installs.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "app/ConfigKeys.h"
#include "app/TickerApp.h"
#include "feeds/ChannelList.h"
#include "pages/AlertNoticePage.h"
#include "tests/support/PageTestKit.h"

namespace fs = std::filesystem;

namespace {

// These seven files are read raw from the source data folder. The two item templates are fragments
// that get embedded in other pages.
const char* const kTemplates[] = {"itemy.htm",  "itemyGL.htm", "gora.htm",    "dol.htm",
                                  "kanaly.htm", "wersja.htm",  "powiadom.htm"};

// The names of the elements a page opens or closes. Anything left of the templates
// (a tag not filled in, a block marker) shows up here as an unknown name.
std::set<std::string> ElementNames(const std::string& page) {
    std::set<std::string> names;
    // Every '<' is a candidate. A name is the run of letters, digits and underscores after it.
    for (size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at + 1)) {
        // One '/' is skipped so that "</div>" yields "div", like "<div". Since at is below
        // page.size(), at + 1 never passes the end and compare cannot throw.
        size_t i = at + 1 + (page.compare(at + 1, 1, "/") == 0 ? 1 : 0);
        const size_t start = i;
        while (i < page.size() &&
               (isalnum(static_cast<unsigned char>(page[i])) || page[i] == '_')) {
            ++i;
        }
        // Nothing is recorded for a '<' without a name after it, such as "<!" or "< ".
        if (i > start) {
            names.insert(page.substr(start, i - start));
        }
    }
    return names;
}

void ExpectOnlyHtml(const std::string& page, const std::string& what) {
    // Every name must be in this set. A template tag left unfilled, such as "plik_stylu" from
    // "<plik_stylu/>", is not in it and fails the check. "b" is allowed because item descriptions
    // carry "<b>".
    static const std::set<std::string> html = {"html", "head", "meta",   "title", "link",
                                               "body", "div",  "span",   "a",     "img",
                                               "h1",   "p",    "strong", "b"};
    for (const std::string& name : ElementNames(page)) {
        EXPECT_TRUE(html.count(name) != 0) << what << ": <" << name << "> left in\n" << page;
    }
}

class InstalledTemplatesTest : public testing::Test {
  protected:
    void SetUp() override {
        home.UseRepositoryTemplates();
        WriteTestGif(FilesDir + "pusty.gif", 1, 1);
        home.WriteData("baner.htm", "<div>baner</div>");
        BuildTestList(list, START_BOTH, 6);
        for (int i = 0; i < list.Count(); ++i) {
            Channel& channel = *list.At(i);
            // Every channel is marked loaded and given a link, with three seen items whose
            // descriptions contain markup.
            channel.loaded = true;
            channel.link = "http://site/" + std::to_string(i);
            for (int n = 0; n < 3; ++n) {
                channel.items.emplace_back("Tytu\xB3 " + std::to_string(n),
                                           "http://news/" + std::to_string(n),
                                           "Opis <b>wa\xBFny</b>", "", "", "", "", ITEM_SEEN);
            }
        }
    }

    PageHome home;
    ChannelList list;
    RecordingPane pane;
};

}  // namespace

TEST(InstalledTemplates, AreCodePage1250WithoutScript) {
    const std::string folder = std::string(BROLAVEK_SOURCE_DATA_DIR) + "/pliki/";
    for (const char* name : kTemplates) {
        const std::string text = ReadFileText(folder + name);
        ASSERT_FALSE(text.empty()) << name;
        EXPECT_EQ(text.find("<script"), std::string::npos) << name;
        EXPECT_EQ(text.find("javascript:"), std::string::npos) << name;
        // Polish letters as single code page 1250 bytes, never as UTF-8 sequences.
        for (const char* utf8 :
             {"\xC4\x85", "\xC4\x99", "\xC5\x82", "\xC5\x9B", "\xC3\xB3", "\xC5\xBA"}) {
            EXPECT_EQ(text.find(utf8), std::string::npos) << name;
        }
        // Only whole pages need the charset meta and the style placeholder.
        const bool wholePage =
            std::string(name) != "itemy.htm" && std::string(name) != "itemyGL.htm";
        if (wholePage) {
            EXPECT_NE(text.find("<meta charset=\"windows-1250\">"), std::string::npos) << name;
            EXPECT_NE(text.find("href=\"<plik_stylu/>\""), std::string::npos) << name;
        }
    }
    const std::string style =
        ReadFileText(std::string(BROLAVEK_SOURCE_DATA_DIR) + "/style/def.css");
    // The tab links checked below use the "zakladka" class.
    EXPECT_NE(style.find(".zakladka"), std::string::npos);
}

TEST_F(InstalledTemplatesTest, ItemsAndTopPages) {
    Channel& user = *list.At(5);
    user.BuildItemsPage(false);
    const std::string items = ReadFileText(user.pagePath);
    ExpectOnlyHtml(items, "itemy.htm");
    // Each of the channel's three items yields one "wiadomosc" block.
    EXPECT_EQ(CountOf(items, "class=\"wiadomosc\""), 3u);
    EXPECT_NE(items.find("<a class=\"tytul\" href=\"http://news/2\" >Tytu\xB3 2</a>"),
              std::string::npos)
        << items;

    Channel& news = *list.At(1);
    // The JPEG is written at 300 by 200 to the cache file named by the new lead item, and the page
    // must report those sizes.
    WriteTestJpeg(news.GetCacheFileName("jpg", "Z"), 300, 200);
    news.items[0] = NewsItem("Czo\xB3\xF3wka", "http://news/lead", "Lead", "http://img/a.jpg",
                             news.GetCacheFileName("jpg", "Z"), "Fot. PAP", "", ITEM_SEEN);
    news.BuildItemsPage(true);
    const std::string lead = ReadFileText(news.pagePath);
    ExpectOnlyHtml(lead, "itemyGL.htm");
    EXPECT_NE(lead.find("src=\"file://" + news.GetCacheFileName("jpg", "Z") +
                        "\" width=\"300\" height=\"200\""),
              std::string::npos)
        << lead;
    EXPECT_NE(lead.find("Fot. PAP"), std::string::npos);
    // Three items give two "wiadomosc" blocks on the lead page, so the first item, the one with
    // the image, is not counted among them.
    EXPECT_EQ(CountOf(lead, "class=\"wiadomosc\""), 2u);

    list.selectedChannel = 1;
    list.BuildTopPage(&pane, true, false);
    const std::string top = home.ReadData("gora_plik.htm");
    ExpectOnlyHtml(top, "gora.htm");
    EXPECT_NE(top.find(lead), std::string::npos);
    EXPECT_NE(top.find("href=\"file://" + StyleDir + "def.css\""), std::string::npos);
}

TEST_F(InstalledTemplatesTest, BottomPageTabsAndArrows) {
    list.selectedChannel = 6;
    list.firstTab = 1;
    list.BuildBottomPage(&pane, true, true, false);
    std::string page = home.ReadData("dol_plik.htm");
    ExpectOnlyHtml(page, "dol.htm");
    // The literal is split because 'c' is a hex digit and would be taken into the \x9C escape.
    EXPECT_NE(page.find("href=\"wcnl://1/\">Wiadomo\x9C"
                        "ci</a>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("href=\"wcnl://3/\">Sport</a>"), std::string::npos);
    EXPECT_NE(page.find("<a class=\"zakladka\" href=\"wcnl://5/\">U5</a>"), std::string::npos);
    EXPECT_NE(page.find("<a class=\"zakladka wybrana\" href=\"wcnl://6/\">U6</a>"),
              std::string::npos);
    EXPECT_NE(page.find("wcnl://100/"), std::string::npos);
    EXPECT_EQ(page.find("wcnl://200/"), std::string::npos);
    EXPECT_NE(page.find("<div>baner</div>"), std::string::npos);

    list.firstTab = 7;
    list.BuildBottomPage(&pane, true, true, false);
    page = home.ReadData("dol_plik.htm");
    ExpectOnlyHtml(page, "dol.htm");
    EXPECT_NE(page.find("wcnl://200/"), std::string::npos);
    EXPECT_EQ(page.find("wcnl://100/"), std::string::npos);  // the last channel is shown
}

TEST_F(InstalledTemplatesTest, ChannelListPage) {
    list.At(5)->imageUrl = "http://site/logo.gif";
    list.At(5)->imageFile = FilesDir + "5.gif";
    list.BuildChannelListPage();
    std::string page = home.ReadData("listaKanalow.htm");
    ExpectOnlyHtml(page, "kanaly.htm");
    for (const char* command :
         {"wcmd://5/0", "wcmd://6/0", "wcmd://7/5", "wcmd://1/5", "wcmd://2/10", "wcmd://0/10"}) {
        EXPECT_NE(page.find(std::string("\"") + command + "\""), std::string::npos) << command;
    }
    // Only channel 5 has an image, so exactly one logo appears.
    EXPECT_EQ(CountOf(page, "class=\"logo\""), 1u);
    EXPECT_EQ(page.find("wcmd://4/0"), std::string::npos);

    list.refreshing = true;
    list.BuildChannelListPage();
    page = home.ReadData("listaKanalow.htm");
    ExpectOnlyHtml(page, "kanaly.htm");
    EXPECT_NE(page.find("wcmd://4/0"), std::string::npos);
    EXPECT_EQ(page.find("wcmd://5/0"), std::string::npos);
}

TEST_F(InstalledTemplatesTest, VersionAndNoticePages) {
    TickerApp app;
    Channel version("http://version/", "", CHANNEL_ALERT);
    version.title = "2.0";
    version.items.emplace_back("Pobierz now\xB9 wersj\xEA", "http://portal/pobierz", "Szybciej.",
                               "", "", "", "", ITEM_SEEN);
    app.OpenVersionPage(&pane, version);
    const std::string page = home.ReadData("wersja_plik.htm");
    ExpectOnlyHtml(page, "wersja.htm");
    EXPECT_NE(page.find("<a href=\"http://portal/pobierz\">Pobierz now\xB9 wersj\xEA</a>"),
              std::string::npos);
    EXPECT_NE(page.find("<strong>2.0</strong>"), std::string::npos);
    EXPECT_NE(page.find("wcmd://6/0"), std::string::npos);

    // The entry added to channel 0's newItems is what the notice page must link to.
    list.At(0)->newItems.emplace_back("Pilna wiadomo\x9C\xE6", "http://portal/pilne", "", "", "",
                                      "", "", ITEM_SEEN);
    BuildAlertNoticePage(list, &pane);
    const std::string notice = home.ReadData("powiadom_plik.htm");
    ExpectOnlyHtml(notice, "powiadom.htm");
    EXPECT_NE(notice.find("href=\"wcmd://3/\""), std::string::npos);
    EXPECT_NE(notice.find("href=\"http://portal/pilne\""), std::string::npos);
    EXPECT_NE(notice.find("Pilna wiadomo\x9C\xE6"), std::string::npos);
    // Both the version page and the notice page were loaded into the same pane.
    EXPECT_EQ(pane.urls.size(), 2u);
}
