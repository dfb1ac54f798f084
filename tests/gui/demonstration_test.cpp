// The demonstration: the program against the sample portal (what scripts/demo.sh serves),
// with the sample's four user sources, each stored in another encoding. Every window must
// show the Polish texts right; each stage saves a screenshot to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/AppValues.h"
#include "app/ConfigKeys.h"
#include "feeds/Cp1250.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/RunningProgram.h"
#include "tests/support/SamplePortal.h"
#include "ui/BrowserPane.h"
#include "ui/LinkLabel.h"
#include "ui/PopupFrame.h"
#include "ui/TickerBar.h"

wxApp* CreateGuiTestApp() {
    return new ProgramUnderTest;
}

namespace {

const std::string kSampleFolder = std::string(BROLAVEK_TEST_FIXTURES) + "/../portal/sample";

bool PageHas(const RunningProgram& program, const std::string& page, const std::string& utf8) {
    return ReadFileText(program.PagePath(page)).find(ToCp1250(utf8, TextEncoding::Utf8)) !=
           std::string::npos;
}

// Waits until the window shows something else than it did and more than a blank.
bool Redrawn(wxWindow* window, const wxImage& before) {
    return RunEventsUntil([&] {
        const wxImage now = CaptureWindow(window);
        return window->IsShownOnScreen() && CountColours(now) > 4 &&
               (!before.IsOk() || now.GetSize() != before.GetSize() ||
                std::memcmp(now.GetData(), before.GetData(),
                            3 * static_cast<size_t>(now.GetWidth()) * now.GetHeight()) != 0);
    });
}

bool PaneShows(BrowserPane* pane, const std::string& page) {
    return pane->CurrentUrl().EndsWith(page) && !pane->IsLoading();
}

// A user source of the sample, how it is stored, and an item whose headline holds Polish
// letters as the ticker bar shows it.
struct Source {
    const char* path;
    const char* stored;
    int item;
    const char* headline;
};

const Source kSources[] = {
    {"/zrodla/gospodarka.xml", "windows-1250 without a declaration", 1,
     " Złoty umacnia się wobec euro"},
    {"/zrodla/kultura.xml", "ISO-8859-2", 0, " Kultura: Premiera „Wesela” w Teatrze Narodowym"},
    {"/zrodla/swiat.xml", "UTF-8", 0, " Świat: Szczyt klimatyczny zakończony porozumieniem"},
    {"/zrodla/technologia.xml", "windows-1250", 1, " Polski satelita wysłał pierwsze zdjęcia"},
};

const char kPangram[] = "Dyktando na Dzień Języka Ojczystego: „Zażółć gęślą jaźń” i „ŹRÓDŁO ŁĄK”";
const char kPangramLead[] =
    "Hasło konkursu wielkimi literami: ZAŻÓŁĆ GĘŚLĄ JAŹŃ… Ćwiczenia z ortografii – w każdej "
    "szkole.";

class Demonstration : public testing::Test {
  protected:
    void SetUp() override {
        ServeSampleFolder(program.portal, kSampleFolder);
        for (const Source& source : kSources) {
            program.StoreUserChannel(program.portal.Url(source.path));
        }
        program.PlaceMainWindow(wxRect(20, 40, 460, 600));
        // A ticker bar wide enough for the longest headline, above the main window and away
        // from the pop-up notice in the lower right corner.
        program.Configure(std::string(Key::TickerBarWindow) + Key::SizeX, 1000);
        program.Configure(std::string(Key::TickerBarWindow) + Key::PosX, 10);
        program.Configure(std::string(Key::TickerBarWindow) + Key::PosY, 0);
    }

    int ChannelOf(const std::string& path) {
        for (int i = 0; i < program.Channels().Count(); ++i) {
            if (program.Channels().At(i)->url == program.portal.Url(path)) {
                return i;
            }
        }
        return -1;
    }

    // Shows the item in the ticker bar; true when the bar's headline reads as expected and
    // has been drawn anew.
    bool TickerShows(int channel, int item, const std::string& headline, const std::string& shot) {
        TickerBar* bar = program.App().tickerBar;
        const wxImage before = bar != nullptr ? CaptureWindow(bar) : wxImage();
        if (!program.App().ShowTickerBarAt(channel, item)) {
            return false;
        }
        bar = program.App().tickerBar;
        const bool drawn = Redrawn(bar, before);
        EXPECT_EQ(bar->Headline()->GetLabel(), wxString::FromUTF8(headline));
        EXPECT_FALSE(SaveScreenshot(bar, shot).empty());
        return drawn && bar->Headline()->GetLabel() == wxString::FromUTF8(headline);
    }

    RunningProgram program;
};

}  // namespace

TEST_F(Demonstration, EveryWindowShowsThePolishTextsRight) {
    ASSERT_TRUE(program.Start());
    MainFrame* main = program.Main();

    // Both panes: the news with every Polish letter, the tabs and the portal's banner.
    ASSERT_TRUE(RunEventsUntil(
        [&] {
            return !program.Channels().refreshing && PageHas(program, "gora_plik.htm", kPangram) &&
                   PaneShows(main->topPane, "gora_plik.htm") &&
                   PaneShows(main->bottomPane, "dol_plik.htm") && TopPaneShowsHeadlines(main);
        },
        20000));
    EXPECT_TRUE(PageHas(program, "gora_plik.htm", kPangramLead));
    EXPECT_TRUE(PageHas(program, "gora_plik.htm", "Mróz w całym kraju"));
    for (const char* text : {"Brolavek – wiadomości zawsze pod ręką", ">Gospodark<", ">Kultura<",
                             ">Świat<", ">Technolog<"}) {
        EXPECT_TRUE(PageHas(program, "dol_plik.htm", text)) << text;
    }
    EXPECT_FALSE(SaveScreenshot(main, "demo-1-main-window").empty());

    // The pop-up notice with the alert.
    PopupFrame* popup = nullptr;
    ASSERT_TRUE(RunEventsUntil([&] {
        popup = program.App().popupFrame;
        return popup != nullptr && popup->fullyShown && PaneShows(popup->pane, "powiadom_plik.htm");
    })) << "no pop-up notice";
    EXPECT_TRUE(PageHas(program, "powiadom_plik.htm",
                        "PILNE: Silny wiatr zerwał trakcję na linii Warszawa – Łódź"));
    EXPECT_TRUE(RunEventsUntil([&] { return CountColours(CaptureWindow(popup)) > 8; }));
    EXPECT_FALSE(SaveScreenshot(popup, "demo-2-popup").empty());

    // The ticker bar: the news with every Polish letter, then each user source.
    const int news = ChannelOf("/pub/rss/news.xml");
    ASSERT_GT(news, 0);
    const std::vector<NewsItem>& newsItems = program.Channels().At(news)->items;
    const auto pangram = std::find_if(newsItems.begin(), newsItems.end(), [](const NewsItem& item) {
        return item.title == ToCp1250(kPangram, TextEncoding::Utf8);
    });
    ASSERT_NE(pangram, newsItems.end());
    EXPECT_TRUE(TickerShows(news, static_cast<int>(pangram - newsItems.begin()),
                            std::string(" ") + kPangram, "demo-3-ticker-news"));

    // Each user source in the top pane and in the ticker bar.
    int shot = 4;
    for (const Source& source : kSources) {
        const int channel = ChannelOf(source.path);
        ASSERT_GE(channel, 0) << source.path;
        const wxImage before = CaptureWindow(main->topPanel);
        program.FollowLink("wcnl://" + std::to_string(channel) + "/");
        const std::string title = program.Channels().At(channel)->items[source.item].title;
        EXPECT_TRUE(RunEventsUntil([&] {
            return ReadFileText(program.PagePath("gora_plik.htm")).find(title) !=
                       std::string::npos &&
                   PaneShows(main->topPane, "gora_plik.htm") && !TopPaneShowsHeadlines(main);
        })) << source.stored;
        EXPECT_TRUE(Redrawn(main->topPanel, before)) << source.stored;
        // The file's name without "/zrodla/" and ".xml".
        const std::string name = std::string(source.path).substr(8, std::strlen(source.path) - 12);
        EXPECT_FALSE(
            SaveScreenshot(main, "demo-" + std::to_string(shot++) + "-top-pane-" + name).empty());
        EXPECT_TRUE(TickerShows(channel, source.item, source.headline,
                                "demo-" + std::to_string(shot++) + "-ticker-" + name))
            << source.stored;
    }
}
