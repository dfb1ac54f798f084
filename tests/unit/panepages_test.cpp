#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "app/ConfigKeys.h"
#include "feeds/ChannelList.h"
#include "pages/PagePane.h"
#include "pages/PageTemplate.h"
#include "pages/PanePages.h"
#include "tests/support/PageTestKit.h"
#include "tests/support/ShownPages.h"

namespace fs = std::filesystem;

namespace {

// Tabs: ordinary "(n:title)", selected "{n:title}", the fixed ones "(N)" and "(S)";
// arrows "[<]" and "[>]"; then the banner.
const char kBottomTemplate[] =
    "<kwstecz>[<]</kwstecz><kanal>(<kanal_nr/>:<kanal_nazwa/>)</kanal>"
    "<kanal_wybrany>{<kanal_nr/>:<kanal_nazwa/>}</kanal_wybrany>"
    "<k_wiadomosci>(N)</k_wiadomosci><k_sport>(S)</k_sport><kdalej>[>]</kdalej>|<baner/>";

class BottomPageTest : public testing::Test {
  protected:
    void SetUp() override {
        home.WriteData("dol.htm", kBottomTemplate);
        home.WriteData("baner.htm", "B");
        list.selectedChannel = 1;
        list.firstTab = 1;
    }
    // The page built with the start-channel choice, the first tab and the user channels.
    std::string Build(int startChoice, int firstTab, int userChannels) {
        WriteNumber(Key::StartChannel, startChoice);
        BuildTestList(list, startChoice, userChannels);
        list.firstTab = firstTab;
        return Build();
    }
    std::string Build() {
        list.BuildBottomPage(&pane, false, true, false);
        return home.ReadData("dol_plik.htm");
    }

    PageHome home;
    ChannelList list;
    RecordingPane pane;
};

}  // namespace

TEST_F(BottomPageTest, TabWalkExamples) {
    struct Case {
        int startChoice, firstTab, userChannels, selected;
        std::string page;
        int firstTabAfter;
    } cases[] = {
        // Both pairs, channels 5 to 7, none of them selected: the back arrow goes.
        {START_BOTH, 1, 3, 1, "(N)(S)(5:U5)(6:U6)(7:U7)[>]|B\r\n\r\n", 1},
        // Sport only: one tab, a leading channel last shown, so both arrows go.
        {START_SPORT, 3, 0, 3, "(S)|B\r\n\r\n", 3},
        // News only, from the first tab on: the disabled sport pair gets no tab.
        {START_NEWS, 1, 2, 6, "(N)(5:U5){6:U6}|B\r\n\r\n", 1},
        // The strip starts at a partner: the stored first tab moves past it, and the
        // first visible tab (3) is after the start tab, so the back arrow stays.
        {START_BOTH, 2, 1, 5, "[<](S){5:U5}|B\r\n\r\n", 3},
        // A first tab after the start tab keeps the back arrow.
        {START_BOTH, 5, 2, 1, "[<](5:U5)(6:U6)|B\r\n\r\n", 5},
        // More than four tabs: all are in the strip, the fourth is the last shown.
        {START_BOTH, 1, 4, 2, "(N)(S)(5:U5)(6:U6)(7:U7)(8:U8)[>]|B\r\n\r\n", 1},
        // The first tab at or past the end: no tab, no back arrow, the forward arrow stays.
        {START_BOTH, 9, 2, 1, "[>]|B\r\n\r\n", 9},
        // The first tab before the list (the alert channel) moves to the next tab.
        {START_BOTH, 0, 0, 1, "(N)(S)|B\r\n\r\n", 1},
    };
    for (const Case& c : cases) {
        list.selectedChannel = c.selected;
        EXPECT_EQ(Build(c.startChoice, c.firstTab, c.userChannels), c.page)
            << c.startChoice << " " << c.firstTab << " " << c.userChannels;
        EXPECT_EQ(list.firstTab, c.firstTabAfter) << c.page;
    }
}

TEST_F(BottomPageTest, TabTitlesAreCutToNineCharactersAndEscaped) {
    WriteNumber(Key::StartChannel, START_BOTH);
    BuildTestList(list, START_BOTH, 3);
    list.At(5)->title = "Dziewi\xEA\xE6Z";   // nine characters
    list.At(6)->title = "Dziesi\xEA\xE6Zn";  // ten
    list.At(7)->title = "<b>\"x\"</b>";
    list.firstTab = 5;
    EXPECT_EQ(
        Build(),
        "[<](5:Dziewi\xEA\xE6Z)(6:Dziesi\xEA\xE6Z)(7:&lt;b&gt;&quot;x&quot;&lt;/b)|B\r\n\r\n");
}

// The cut counts characters: a character reference is one and is never cut in two.
TEST_F(BottomPageTest, TabTitlesCountAReferenceAsOneCharacter) {
    WriteNumber(Key::StartChannel, START_BOTH);
    BuildTestList(list, START_BOTH, 1);
    list.firstTab = 5;
    struct Case {
        std::string title, tab;
    } cases[] = {
        {"&#1053;&#1086;&#1074;&#1086;&#1089;&#1090;&#1080; &#1056;&#1086;&#1089;",
         "&#1053;&#1086;&#1074;&#1086;&#1089;&#1090;&#1080; &#1056;"},
        {"\xA3\xF3"
         "d\x9F &amp; okolice",
         "\xA3\xF3"
         "d\x9F &amp; ok"},
        {"AB&#x41D;CDEFGHIJ", "AB&#x41D;CDEFGH"},
        {"a & b & c & d", "a & b & c"},
        {"12345678&#1053;", "12345678&#1053;"},
        {"1234567&#1053;&#1086;", "1234567&#1053;&#1086;"},
        {"12345678&#", "12345678&"},
        {"12345678&#12;x", "12345678&#12;"},
    };
    for (const Case& c : cases) {
        list.At(5)->title = c.title;
        EXPECT_EQ(Build(), "[<](5:" + c.tab + ")|B\r\n\r\n") << c.title;
    }
}

TEST_F(BottomPageTest, BannerWithAndWithoutStatistics) {
    home.WriteData("baner.htm", "ban <kanal_url/> <katalog_plikow/>\nner");
    home.WriteData("staty.htm", "st <kanal_url/>");
    BuildTestList(list, START_BOTH, 1);
    list.firstTab = 5;
    list.selectedChannel = 5;

    list.BuildBottomPage(&pane, false, true, false);
    EXPECT_EQ(home.ReadData("dol_plik.htm"),
              "[<]{5:U5}|ban <kanal_url/> <katalog_plikow/>\r\nner\r\n\r\n");

    list.BuildBottomPage(&pane, true, true, false);
    const std::string url = list.At(5)->url;
    EXPECT_EQ(home.ReadData("dol_plik.htm"),
              "[<]{5:U5}|ban " + url + " <katalog_plikow/>\r\nner\r\nst " + url + "\r\n\r\n");

    // A selected channel that is not in the list gives no URL.
    list.selectedChannel = 40;
    list.BuildBottomPage(&pane, true, true, false);
    EXPECT_NE(home.ReadData("dol_plik.htm").find("ban  <katalog_plikow/>"), std::string::npos);
}

TEST_F(BottomPageTest, ExistingPageIsOnlyLoadedUnlessForced) {
    BuildTestList(list, START_BOTH, 0);
    home.WriteData("dol_plik.htm", "stara");
    list.BuildBottomPage(&pane, true, false, false);
    EXPECT_EQ(home.ReadData("dol_plik.htm"), "stara");
    ASSERT_EQ(pane.urls.size(), 1u);
    EXPECT_EQ(pane.urls[0], "file://" + FilesDir + "dol_plik.htm");

    list.BuildBottomPage(&pane, true, true, true);
    EXPECT_EQ(home.ReadData("dol_plik.htm"), "(N)(S)|B\r\n\r\n");
    EXPECT_EQ(pane.urls.size(), 1u);  // noLoad

    list.BuildBottomPage(nullptr, true, true, false);  // no pane: built, nothing loaded
    EXPECT_FALSE(BottomPageBusy);
}

TEST_F(BottomPageTest, ABuildThatIsRunningKeepsOthersOut) {
    BuildTestList(list, START_BOTH, 0);
    BottomPageBusy = true;
    list.BuildBottomPage(&pane, true, true, false);
    EXPECT_FALSE(home.HasData("dol_plik.htm"));
    EXPECT_TRUE(pane.urls.empty());
    BottomPageBusy = false;
    list.BuildBottomPage(&pane, true, true, false);
    EXPECT_TRUE(home.HasData("dol_plik.htm"));
    EXPECT_FALSE(BottomPageBusy);
}

// A template the data folder lacks (a full disk kept start-up from copying it) is copied
// again from the installation. One the installation lacks too makes no page: nothing is
// written, and the pane keeps what it shows or, still blank, shows a Polish notice made in
// memory, never an empty page.
TEST(PanePagesWithoutTemplate, AreMadeFromTheInstalledTemplateOrNotAtAll) {
    const struct Page {
        const char* name;
        const char* output;
        std::function<void(ChannelList&, PagePane*)> build;
    } pages[] = {
        {"gora.htm", "gora_plik.htm",
         [](ChannelList& list, PagePane* pane) { list.BuildTopPage(pane, true, false); }},
        {"dol.htm", "dol_plik.htm",
         [](ChannelList& list, PagePane* pane) { list.BuildBottomPage(pane, true, true, false); }},
    };
    for (const Page& page : pages) {
        for (const bool installed : {true, false}) {
            for (const bool paneShowsAPage : {false, true}) {
                SCOPED_TRACE(std::string(page.name) + (installed ? " installed" : " nowhere") +
                             (paneShowsAPage ? ", pane showing a page" : ", pane blank"));
                PageHome home;
                if (!installed) {
                    const std::string empty = home.Path() + "/pusta-instalacja";
                    fs::create_directories(empty + "/pliki");
                    setenv("BROLAVEK_DATA_DIR", empty.c_str(), 1);
                }
                ChannelList list;
                BuildTestList(list, START_BOTH, 1);
                list.selectedChannel = 5;
                RecordingPane pane;
                if (paneShowsAPage) {
                    pane.LoadUrl("file://" + FilesDir + "stara.htm");
                }
                page.build(list, &pane);

                if (installed) {
                    const std::string copy = ReadFileText(FilesDir + page.name);
                    EXPECT_EQ(copy, ReadFileText(std::string(BROLAVEK_SOURCE_DATA_DIR) + "/pliki/" +
                                                 page.name));
                    EXPECT_NE(home.ReadData(page.output).find("<html"), std::string::npos);
                    ASSERT_FALSE(pane.urls.empty());
                    EXPECT_EQ(pane.urls.back(), "file://" + FilesDir + page.output);
                    continue;
                }
                EXPECT_FALSE(home.HasData(page.output));
                if (paneShowsAPage) {
                    EXPECT_EQ(pane.urls.size(), 1u);
                } else {
                    ASSERT_EQ(pane.urls.size(), 1u);
                    ASSERT_TRUE(IsPageInMemory(pane.urls[0])) << pane.urls[0];
                    EXPECT_NE(PercentDecoded(pane.urls[0]).find("Nie można"), std::string::npos);
                }
            }
        }
    }
}

class TopPageTest : public testing::Test {
  protected:
    void SetUp() override {
        home.WriteData("gora.htm", "<plik_stylu/>|<scroll/>\n[<itemy/>]");
        BuildTestList(list, START_BOTH, 1);
        list.selectedChannel = 5;
        selected().loaded = true;
        WriteFileText(selected().GetCacheFileName("htm", ""), "a\r\nb");
    }
    Channel& selected() { return *list.At(5); }
    std::string Build() {
        list.BuildTopPage(&pane, true, false);
        return home.ReadData("gora_plik.htm");
    }
    std::string Expected(const std::string& items) {
        return "file://" + StyleDir + "def.css|yes\r\n[" + items + "]\r\n";
    }

    PageHome home;
    ChannelList list;
    RecordingPane pane;
};

TEST_F(TopPageTest, ShowsTheSelectedChannelsItemsPage) {
    EXPECT_EQ(Build(), Expected("a\r\nb\r\n"));
    ASSERT_EQ(pane.urls.size(), 1u);
    EXPECT_EQ(pane.urls[0], "file://" + FilesDir + "gora_plik.htm");
}

TEST_F(TopPageTest, StandsInForTheItemsWhenTheyCannotBeShown) {
    list.connected = false;
    EXPECT_EQ(Build(), Expected("<img src='file://" + FilesDir + "brak.gif'/>\n"));
    list.connected = true;
    selected().state = CHANNEL_UNAVAILABLE;
    EXPECT_EQ(Build(), Expected("kana\xB3 niedost\xEApny"));
    selected().state = CHANNEL_USER;
    selected().loaded = false;
    EXPECT_EQ(Build(), Expected("<img src='file://" + FilesDir + "laczenie.gif'/>\n"));
    selected().loaded = true;
    // A selected index that names no channel reaches none.
    for (int index : {6, -1, 1000}) {
        list.selectedChannel = index;
        EXPECT_EQ(Build(), Expected("")) << index;
    }
}

// A data folder taken away while the program runs (a cleaning tool) takes the items pages
// with it: the selected channel's headlines, still in memory, make its page again.
TEST_F(TopPageTest, AnItemsPageThatWentWithItsFolderIsMadeAgainFromTheHeadlines) {
    home.WriteData("itemy.htm", "<item><item_tekst/>;</item>");
    const std::string itemsPage = selected().GetCacheFileName("htm", "");
    for (const char* title : {"Pierwsza", "Druga"}) {
        selected().items.emplace_back(title, "http://example.org/", "", "", "", "", "", ITEM_SEEN);
    }
    const struct Loss {
        const char* what;
        std::function<void()> make;
    } losses[] = {
        {"the items page", [&] { fs::remove(itemsPage); }},
        {"the whole data folder", [&] { fs::remove_all(FilesDir); }},
    };
    for (const Loss& loss : losses) {
        SCOPED_TRACE(loss.what);
        loss.make();
        // The template goes with the folder; the installation's own takes its place.
        const bool own = fs::exists(FilesDir + "itemy.htm");
        const std::string page = Build();
        EXPECT_NE(page.find("Pierwsza"), std::string::npos) << page;
        EXPECT_NE(page.find("Druga"), std::string::npos) << page;
        if (own) {
            EXPECT_EQ(page, Expected("Pierwsza;Druga;\r\n"));
        }
        EXPECT_NE(ReadFileText(itemsPage).find("Druga"), std::string::npos);
        ASSERT_FALSE(pane.urls.empty());
        EXPECT_EQ(pane.urls.back(), "file://" + FilesDir + "gora_plik.htm");
    }
}

TEST_F(TopPageTest, EmptyListKeepsTheItemsTag) {
    list.channels.clear();
    EXPECT_EQ(Build(), Expected("<itemy/>"));
}

TEST_F(TopPageTest, UnforcedCallOnlyReloadsAndAlwaysClearsTheVersionFlag) {
    home.WriteData("gora_plik.htm", "stara");
    list.versionShown = true;
    list.BuildTopPage(&pane, false, false);
    EXPECT_EQ(home.ReadData("gora_plik.htm"), "stara");
    EXPECT_FALSE(list.versionShown);
    EXPECT_EQ(pane.urls.size(), 1u);

    list.versionShown = true;
    list.BuildTopPage(&pane, true, true);
    EXPECT_EQ(home.ReadData("gora_plik.htm"), Expected("a\r\nb\r\n"));
    EXPECT_FALSE(list.versionShown);
    EXPECT_EQ(pane.urls.size(), 1u);  // noLoad

    list.BuildTopPage(nullptr, true, false);
    EXPECT_TRUE(home.HasData("gora_plik.htm"));
}

// The pages are code page 1250: a folder's path goes into them as a URL percent-encoded
// from its UTF-8 bytes, so Polish letters, blanks and marks keep their meaning.
TEST_F(TopPageTest, PathsGoIntoThePagesAsEncodedUrls) {
    const std::string root =
        home.Path() + "/Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 #?'\"%&<~";
    const std::string encodedRoot = "file://" + home.Path() +
                                    "/Za%C5%BC%C3%B3%C5%82%C4%87%20g%C4%99%C5%9Bl%C4%85%20"
                                    "%23%3F%27%22%25%26%3C~";
    FilesDir = root + "/pliki/";
    StyleDir = root + "/style/";
    home.WriteData("gora.htm", "<plik_stylu/>|<scroll/>\n[<itemy/>]");
    list.connected = false;
    EXPECT_EQ(Build(), encodedRoot + "/style/def.css|yes\r\n[<img src='" + encodedRoot +
                           "/pliki/brak.gif'/>\n]\r\n");
    home.WriteData("dol.htm", "<plik_stylu/>|<katalog_plikow/>");
    list.BuildBottomPage(&pane, false, true, true);
    EXPECT_EQ(home.ReadData("dol_plik.htm"),
              encodedRoot + "/style/def.css|" + encodedRoot + "/pliki/\r\n");
}

TEST_F(TopPageTest, PagePathsWithSpecialCharactersMakeAWorkingFileUrl) {
    FilesDir = home.Path() + "/a b#c?d%e/pliki/";
    home.WriteData("gora.htm", "x");
    list.BuildTopPage(&pane, true, false);
    ASSERT_EQ(pane.urls.size(), 1u);
    EXPECT_EQ(pane.urls[0], "file://" + home.Path() + "/a%20b%23c%3Fd%25e/pliki/gora_plik.htm");
}

// A page is loaded only while its file is there: one written and then taken away with its
// folder (a cleaning tool running every few milliseconds) would show the browser's own
// error page. The pane keeps what it shows, or shows the notice made in memory.
TEST(ShowPage, LoadsOnlyAPageThatIsThere) {
    PageHome home;
    const std::string path = FilesDir + "gora_plik.htm";
    const struct Case {
        bool written, there, paneShowing;
        const char* loads;  // "file", "memory" or "" for nothing
    } cases[] = {
        {true, true, false, "file"}, {true, true, true, "file"},     {true, false, false, "memory"},
        {true, false, true, ""},     {false, true, false, "memory"}, {false, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.written) + std::to_string(c.there) +
                     std::to_string(c.paneShowing));
        if (c.there) {
            home.WriteData("gora_plik.htm", "strona");
        } else {
            fs::remove_all(FilesDir);
        }
        RecordingPane pane;
        if (c.paneShowing) {
            pane.LoadUrl("file:///stara.htm");
        }
        const size_t before = pane.urls.size();
        ShowPage(&pane, path, c.written);
        const std::string loads = c.loads;
        if (loads.empty()) {
            EXPECT_EQ(pane.urls.size(), before);
            continue;
        }
        ASSERT_EQ(pane.urls.size(), before + 1);
        if (loads == "file") {
            EXPECT_EQ(pane.urls.back(), "file://" + path);
        } else {
            EXPECT_TRUE(IsPageInMemory(pane.urls.back())) << pane.urls.back();
        }
        fs::create_directories(FilesDir);
    }
}
