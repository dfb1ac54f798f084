#include <gtest/gtest.h>

#include <filesystem>

#include <wx/timer.h>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "app/ConfigKeys.h"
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
