#include <gtest/gtest.h>

#include <filesystem>

#include <wx/timer.h>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "app/ConfigKeys.h"
#include "app/SuggestedSources.h"
#include "platform/Files.h"
#include "tests/support/ErrorLog.h"
#include "tests/support/FakeWindows.h"
#include "tests/support/FeedText.h"
#include "tests/support/SamplePortal.h"
#include "tests/support/TestHome.h"
#include "tests/support/TestPortal.h"

namespace fs = std::filesystem;

namespace {

// Whole start-ups of the program against the test portal, one after another.
class StartupCycleTest : public testing::Test {
  protected:
    void SetUp() override {
        portal.PointProgramHere();
        FeedText version;
        version.title = "1.2";
        version.items = 1;
        version.itemPrefix = "http://example.org/pobierz/";
        portal.Serve("/pub/rss/brolavek.xml", version.Build());
        portal.Serve("/pub/exe/kansetup.cnf", "[Wiadomosci]\nNAZWA=Wiadomosci\nILE=0\n");
    }

    // Starts the program, returns whether the version page was loaded into the top pane,
    // and shuts it down again.
    bool StartShowsVersionPage() {
        RecordingApp app;
        EXPECT_TRUE(app.OnInit());
        bool shown = false;
        for (const std::string& url : app.main.top.urls) {
            shown = shown || url.find("wersja_plik.htm") != std::string::npos;
        }
        EXPECT_EQ(shown, app.channelList.versionShown);
        app.OnExit();
        CloseAppConfig();
        return shown;
    }

    // Serves the news pair: three items "Kraj" under the given link prefix.
    FeedText ServeNews(const std::string& itemPrefix) {
        FeedText news;
        news.title = "Kraj";
        news.items = 3;
        news.itemPrefix = itemPrefix;
        portal.Serve("/pub/rss/topnews.xml", news.Build());
        portal.Serve("/pub/rss/news.xml", news.Build());
        return news;
    }

    TestHome home;
    TestPortal portal;
};

}  // namespace

TEST_F(StartupCycleTest, StartUpBuildsBothPanesAndFetchesTheSuggestedSources) {
    RecordingApp app;
    ASSERT_TRUE(app.OnInit());
    ASSERT_FALSE(app.main.top.urls.empty());
    ASSERT_FALSE(app.main.bottom.urls.empty());
    EXPECT_NE(app.main.bottom.urls[0].find("dol_plik.htm"), std::string::npos);
    EXPECT_TRUE(fs::exists(FilesDir + "gora_plik.htm"));
    EXPECT_EQ(ReadFileText(FilesDir + "kansetup.cnf"), "[Wiadomosci]\nNAZWA=Wiadomosci\nILE=0\n");
    app.OnExit();
    CloseAppConfig();
}

TEST_F(StartupCycleTest, NewVersionIsAnnouncedAtTheFirstStartAndEveryFifth) {
    std::vector<bool> shown;
    for (int start = 0; start < 6; ++start) {
        shown.push_back(StartShowsVersionPage());
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false, false, true}));
    OpenAppConfig();
    EXPECT_EQ(ReadText(Key::AnnouncedVersion, ""), "1.2");
    EXPECT_EQ(ReadNumber(Key::VersionCounter, -1), 1);
    const std::string page = ReadFileText(FilesDir + "wersja_plik.htm");
    EXPECT_NE(page.find("http://example.org/pobierz/0"), std::string::npos);
    CloseAppConfig();
}

TEST_F(StartupCycleTest, InstalledVersionIsNotAnnounced) {
    WriteFileText(home.ConfigFile(), "wersja=1.2\n");
    EXPECT_FALSE(StartShowsVersionPage());
    OpenAppConfig();
    EXPECT_FALSE(HasEntry(Key::AnnouncedVersion));
    EXPECT_FALSE(HasEntry(Key::VersionCounter));
    CloseAppConfig();
}

// The installed version is the one the user stored under "wersja", or else the running
// program's own: a fresh user is not told to download the version that runs.
TEST_F(StartupCycleTest, TheAnnouncedVersionIsShownOnlyWhenItIsNotTheInstalledOne) {
    const struct Row {
        const char* name;
        const char* stored;  // "wersja" before the start; nullptr: none
        std::string announced;
        bool shown;
    } rows[] = {
        {"fresh user, the running version announced", nullptr, ProgramVersion, false},
        {"fresh user, another version announced", nullptr, ProgramVersion + ".1", true},
        {"an empty version stored, the running one announced", "", ProgramVersion, false},
        {"an older version stored, the running one announced", "0.9", ProgramVersion, true},
        {"the announced version stored", "7.5", "7.5", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestHome fresh;
        if (row.stored != nullptr) {
            WriteFileText(fresh.ConfigFile(), std::string("wersja=") + row.stored + "\n");
        }
        FeedText version;
        version.title = row.announced;
        version.items = 1;
        portal.Serve("/pub/rss/brolavek.xml", version.Build());
        EXPECT_EQ(StartShowsVersionPage(), row.shown);
        OpenAppConfig();
        // Nothing is noted of a version that is not announced.
        EXPECT_EQ(HasEntry(Key::AnnouncedVersion), row.shown);
        CloseAppConfig();
    }
}

TEST(SamplePortalStart, AFreshUserIsNotToldToDownloadTheRunningVersion) {
    TestHome home;
    TestPortal portal;
    portal.PointProgramHere();
    ServeSampleFolder(portal, std::string(BROLAVEK_TEST_FIXTURES) + "/../portal/sample");
    RecordingApp app;
    ASSERT_TRUE(app.OnInit());
    // The version feed came, and announced the running version with its download.
    Channel version(VersionFeedUrl, "", CHANNEL_ALERT);
    ASSERT_EQ(version.Update(UPDATE_PLAIN), FEED_NEW_CONTENT);
    EXPECT_EQ(version.title, ProgramVersion);
    EXPECT_FALSE(app.channelList.versionShown);
    app.OnExit();
    CloseAppConfig();
}

TEST_F(StartupCycleTest, EndAskedWhileStartUpDownloadsEndsWhatIsLeftOfIt) {
    const std::string versionFeed = "/pub/rss/brolavek.xml";
    const std::string sources = "/pub/exe/kansetup.cnf";
    for (const std::string& dripping : {versionFeed, sources}) {
        SCOPED_TRACE(dripping);
        TestHome freshHome;
        TestPortal server;
        server.PointProgramHere();
        FeedText version;
        version.title = "1.2";
        version.items = 1;
        server.Serve(versionFeed, version.Build());
        server.Serve(sources, "[Wiadomosci]\nNAZWA=Wiadomosci\nILE=0\n");
        // A byte every second: either download would last past its deadline.
        server.Drip(dripping, 1000);

        RecordingApp app;
        // Fires only when start-up handles events while its download waits.
        wxTimer askToEnd;
        askToEnd.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (server.Hits(dripping) > 0) {
                askToEnd.Stop();
                app.RequestEnd();
            }
        });
        askToEnd.Start(20);
        ASSERT_TRUE(app.OnInit());
        askToEnd.Stop();

        EXPECT_TRUE(app.EndRequested());
        // What came after the cut download did not happen: no version page, no suggested
        // sources; and no refresh is due.
        if (dripping == versionFeed) {
            EXPECT_FALSE(app.channelList.versionShown);
            EXPECT_EQ(app.main.top.urls.size(), 1u);
            EXPECT_EQ(server.Hits(sources), 0);
        }
        EXPECT_FALSE(fs::exists(FilesDir + "kansetup.cnf"));
        EXPECT_EQ(app.refreshTimer, nullptr);
        app.OnExit();
        CloseAppConfig();
    }
}

// A cleaning tool takes the whole data folder while the program runs. What start-up and the
// refresh fetched once comes back from memory: the banner, the suggested sources and a
// clicked channel's headlines, with no message about files the program lost itself.
TEST_F(StartupCycleTest, ADataFolderTakenAwayWhileRunningLosesNothingFetched) {
    FeedText sport = ServeNews("http://example.org/kraj/");
    sport.itemPrefix = "http://example.org/sport/";
    portal.Serve("/pub/rss/topsport.xml", sport.Build());
    portal.Serve("/pub/rss/sport.xml", sport.Build());
    portal.Serve("/aliasy/banB.jsp", "<!--h=70--><p>baner portalu</p>");
    portal.Serve("/pub/exe/kansetup.cnf",
                 "[Wiadomosci]\nNAZWA=Wiadomosci\nILE=1\n[Wiadomosci/K1]\nKANAL=Kraj\n"
                 "URL=http://example.org/kraj.xml\n");

    RecordedLog log;
    RecordingApp app;
    ASSERT_TRUE(app.OnInit());
    app.channelList.RefreshAll();
    ASSERT_NE(ReadFileText(FilesDir + "dol_plik.htm").find("baner portalu"), std::string::npos);

    fs::remove_all(FilesDir);
    // The portal now answers nothing: only memory can bring these back.
    portal.Serve("/pub/exe/kansetup.cnf", "", 404);
    portal.Serve("/aliasy/banB.jsp", "", 404);

    const std::vector<OfferedGroup> groups = ReadSuggestedSources(FilesDir + "kansetup.cnf");
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].sources.size(), 1u);
    EXPECT_EQ(groups[0].sources[0].url, "http://example.org/kraj.xml");

    app.channelList.BuildBottomPage(&app.main.bottom, true, true, false);
    EXPECT_NE(ReadFileText(FilesDir + "dol_plik.htm").find("baner portalu"), std::string::npos);
    EXPECT_NE(ReadFileText(FilesDir + "baner.htm").find("baner portalu"), std::string::npos);

    // The sport tab clicked: its headlines, parsed before the folder went.
    app.channelList.selectedChannel = 3;
    app.channelList.BuildTopPage(&app.main.top, true, false);
    EXPECT_NE(ReadFileText(FilesDir + "gora_plik.htm").find("http://example.org/sport/"),
              std::string::npos);
    EXPECT_TRUE(log.errors.empty()) << log.errors[0];
    app.OnExit();
    CloseAppConfig();
}

// The data folder taken away while a feed comes in: the feed could not be stored, but the
// portal answered, and its news is read from memory. No "no connection" for a full answer.
TEST_F(StartupCycleTest, AFeedWhoseFolderWentWhileItCameIsReadFromMemory) {
    FeedText news = ServeNews("http://example.org/stare/");
    RecordingApp app;
    ASSERT_TRUE(app.OnInit());
    app.channelList.RefreshAll();

    news.itemPrefix = "http://example.org/nowe/";
    portal.Serve("/pub/rss/topnews.xml", news.Build());
    // The answer waits, and the folder goes once the feed's temporary file is begun: while
    // its download runs (events are handled meanwhile).
    portal.Delay("/pub/rss/topnews.xml", 300);
    const std::string feedFile =
        fs::path(app.channelList.At(1)->GetCacheFileName("xml", "")).filename().string();
    bool removed = false;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(FilesDir, ignored)) {
            const std::string name = entry.path().filename().string();
            if (!removed && name.rfind(feedFile + ".", 0) == 0 && IsTemporaryFileName(name)) {
                removed = fs::remove_all(FilesDir) > 0;
                watch.Stop();
                return;
            }
        }
    });
    watch.Start(10);
    app.channelList.RefreshAll();
    watch.Stop();
    ASSERT_TRUE(removed);

    const Channel& leading = *app.channelList.At(1);
    EXPECT_EQ(leading.state, CHANNEL_MAIN);
    ASSERT_FALSE(leading.items.empty());
    EXPECT_EQ(leading.items[0].link.rfind("http://example.org/nowe/", 0), 0u)
        << leading.items[0].link;
    EXPECT_TRUE(app.channelList.connected);
    app.channelList.selectedChannel = 1;
    app.channelList.BuildTopPage(&app.main.top, true, false);
    EXPECT_NE(ReadFileText(FilesDir + "gora_plik.htm").find("http://example.org/nowe/"),
              std::string::npos);
    app.OnExit();
    CloseAppConfig();
}
