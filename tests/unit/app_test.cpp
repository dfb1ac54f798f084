/*
 * Tests the program's start and exit: how the cache root and home are chosen, what a first start
 * creates, how configuration shapes the start, and removal of temporary leftovers. It also covers
 * the lock against a second copy and the refresh timer. Each test gets its own TestHome, and the
 * StartupTest fixture calls the application's OnInit and OnExit directly. Tests that start more
 * than once repeat the fixture's teardown by hand between starts.
 */
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "app/CacheFolders.h"
#include "app/ConfigKeys.h"
#include "app/TickerApp.h"
#include "platform/Autostart.h"
#include "platform/LackOfSpace.h"
#include "tests/support/ErrorLog.h"
#include "tests/support/TestHome.h"

namespace fs = std::filesystem;

TEST(CacheRoot, FollowsTheFolderRule) {
    TestHome home;
    const std::string existing = home.Path() + "/moje";
    fs::create_directories(existing);
    // Each row drops one source. An existing configured folder wins, and a missing one falls to
    // APPDATA. An empty APPDATA falls to XDG, and an empty XDG falls to the home. Each result ends
    // in "/Brolavek/".
    struct Case {
        std::string configured, appData, xdg, homeDir, expected;
    } cases[] = {
        {existing, "/ad", "/xdg", "/h", existing + "/Brolavek/"},
        {home.Path() + "/brak", "/ad", "/xdg", "/h", "/ad/Brolavek/"},
        {"", "", "/xdg", "/h", "/xdg/Brolavek/"},
        {"", "", "", "/h", "/h/Brolavek/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseCacheRoot(c.configured, c.appData, c.xdg, c.homeDir), c.expected)
            << c.configured;
    }
}

TEST(Folders, WithoutHomeTheAccountsHomeFromThePasswordDatabaseIsUsed) {
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const std::string accountHome = account->pw_dir;
    // An unset HOME and an empty HOME both fall back to the account's home from the password
    // database.
    struct Case {
        const char* home;  // nullptr: HOME unset
        std::string expectedHome;
    } cases[] = {{"/inny/dom", "/inny/dom"}, {nullptr, accountHome}, {"", accountHome}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.home != nullptr ? c.home : "(unset)");
        // A fresh TestHome per case restores HOME and the XDG variables after the case changes
        // them.
        TestHome home;
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
        if (c.home != nullptr) {
            setenv("HOME", c.home, 1);
        } else {
            unsetenv("HOME");
        }
        EXPECT_EQ(ConfigFilePath(), c.expectedHome + "/.config/Brolavek.conf");
        EXPECT_EQ(AutostartEntryPath(), c.expectedHome + "/.config/autostart/brolavek.desktop");
        EXPECT_EQ(ChooseCacheRootFromEnvironment(""), c.expectedHome + "/.local/share/Brolavek/");
    }
}

class StartupTest : public testing::Test {
  protected:
    // Mirrors a normal exit (OnExit, destruction, then CloseAppConfig); tests that start more than
    // once repeat these three steps between starts.
    void TearDown() override {
        if (app) {
            app->OnExit();
            app.reset();
        }
        CloseAppConfig();
    }
    // Runs only OnInit with no event loop, so a test that needs timer events runs its own loop.
    bool Start() {
        app = std::make_unique<TickerApp>();
        return app->OnInit();
    }
    // Writes a configuration file before the program starts.
    void Configure(const std::string& text) { WriteFileText(home.ConfigFile(), text); }

    TestHome home;
    std::unique_ptr<TickerApp> app;
};

TEST_F(StartupTest, FirstStartCreatesFoldersFilesAndDefaults) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(CacheRoot, home.DefaultCacheRoot());
    EXPECT_EQ(FilesDir, CacheRoot + "pliki/");
    EXPECT_EQ(StyleDir, CacheRoot + "style/");
    EXPECT_TRUE(fs::is_directory(FilesDir));
    EXPECT_TRUE(fs::is_directory(StyleDir));
    // A first start writes the banner file containing only an HTML comment.
    EXPECT_EQ(ReadFileText(FilesDir + "baner.htm"), "<!--nic-->");
    EXPECT_TRUE(fs::exists(StyleDir + "def.css"));
    EXPECT_EQ(StyleSheetName, "def.css");

    // "autostart" exists after every start and the autostart entry names the program.
    EXPECT_EQ(ReadNumber(Key::Autostart, -1), 1);
    EXPECT_NE(ReadFileText(home.ConfigFile()).find("autostart=1"), std::string::npos);
    const std::string entry = ReadFileText(AutostartEntryPath());
    EXPECT_NE(entry.find("Exec=/"), std::string::npos);
    // The entry's command is an absolute path that names the running test binary.
    EXPECT_NE(entry.find("app_test"), std::string::npos);

    const ChannelList& list = app->channelList;
    EXPECT_EQ(list.selectedChannel, 1);
    EXPECT_EQ(list.firstTab, 1);
    EXPECT_EQ(list.tickerChannel, 2);
    EXPECT_EQ(list.bannerHeight, 60);
    EXPECT_TRUE(list.connected);
    EXPECT_EQ(list.alertUrl, AlertFeedUrl);
    EXPECT_EQ(list.listPagePath, FilesDir + "listaKanalow");
    // Indexes 0 and 3 are checked as samples of the default built-in feed addresses.
    EXPECT_EQ(BuiltinFeedUrls[0], "http://rss.brolavek.pl/pub/rss/topnews.xml");
    EXPECT_EQ(BuiltinFeedUrls[3], "http://rss.brolavek.pl/pub/rss/sport.xml");
}

TEST_F(StartupTest, AutostartOffRemovesTheEntry) {
    // An entry written beforehand must be deleted when the configuration turns autostart off.
    WriteFileText(AutostartEntryPath(), "[Desktop Entry]\n");
    Configure("autostart=0\n");
    ASSERT_TRUE(Start());
    EXPECT_FALSE(fs::exists(AutostartEntryPath()));
    EXPECT_EQ(ReadNumber(Key::Autostart, -1), 0);
}

TEST_F(StartupTest, ConfiguredCacheFolderIsUsedOnlyWhenItExists) {
    const std::string mine = home.Path() + "/cache";
    fs::create_directories(mine);
    Configure("katalogCache=" + mine + "\n");
    ASSERT_TRUE(Start());
    EXPECT_EQ(CacheRoot, mine + "/Brolavek/");
}

TEST_F(StartupTest, ConfiguredCacheFolderIsExpandedFromTheEnvironment) {
    fs::create_directories(home.Path() + "/cache");
    // "$HOME" is expanded from the environment, which TestHome points at its temporary folder.
    Configure("katalogCache=$HOME/cache\n");
    ASSERT_TRUE(Start());
    EXPECT_EQ(CacheRoot, home.Path() + "/cache/Brolavek/");
}

TEST_F(StartupTest, MissingConfiguredFolderFallsBackToAppData) {
    const std::string appData = home.Path() + "/appdata";
    // The configured folder is missing, so the cache root falls to APPDATA and the data folder is
    // created there.
    setenv("APPDATA", appData.c_str(), 1);
    Configure("katalogCache=" + home.Path() + "/brak\n");
    ASSERT_TRUE(Start());
    EXPECT_EQ(CacheRoot, appData + "/Brolavek/");
    EXPECT_TRUE(fs::is_directory(appData + "/Brolavek/pliki"));
}

// A folder on the data folder's way that is a link to nothing is told as such, naming
// where the link leads, not as a file in the way.
TEST_F(StartupTest, ALinkToAMissingFolderIsToldNamingWhereItLeads) {
    // Each row makes one link to a folder that doesn't exist: either the data folder itself or the
    // APPDATA folder.
    const struct Row {
        const char* what;
        const char* link;    // made in the home, leading to `target`
        const char* target;  // relative to the home
        bool asAppData;      // the link is APPDATA
    } rows[] = {
        {"the data folder a link", ".local/share/Brolavek/pliki", "zniknięte/pliki", false},
        {"APPDATA a link", "appdata", "zniknięte", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TestHome fresh;
        const std::string link = fresh.Path() + "/" + row.link;
        const std::string target = fresh.Path() + "/" + row.target;
        fs::create_directories(fs::path(link).parent_path());
        fs::create_symlink(target, link);
        if (row.asAppData) {
            setenv("APPDATA", link.c_str(), 1);
        }
        // Called before each start, as each row expects exactly one error from its own start.
        ForgetToldWriteFailure();
        RecordedLog log;
        ASSERT_TRUE(Start());
        ASSERT_EQ(log.errors.size(), 1u);
        const std::string message = log.errors[0].utf8_string();
        // The message must name the link's target in the program's Polish quotes and must not
        // report a file in the folder's place.
        EXPECT_NE(message.find("Brak folderu „" + target + "”"), std::string::npos) << message;
        EXPECT_EQ(message.find("W miejscu folderu jest plik"), std::string::npos) << message;
        // The link is left as it is.
        EXPECT_EQ(fs::read_symlink(link), target);
        EXPECT_FALSE(fs::exists(target));
        app->OnExit();
        app.reset();
        CloseAppConfig();
    }
}

TEST_F(StartupTest, StartChannelChoosesTheFirstTab) {
    // kanalStartowyNr 1 gives first tab 3, while 0 and 2 give first tab 1; oknostart sets the
    // selected channel to 4 in every case.
    for (int choice : {0, 1, 2}) {
        Configure("kanalStartowyNr=" + std::to_string(choice) + "\noknostart=4\n");
        ASSERT_TRUE(Start());
        EXPECT_EQ(app->channelList.firstTab, choice == 1 ? 3 : 1) << choice;
        EXPECT_EQ(app->channelList.selectedChannel, 4);
        app->OnExit();
        app.reset();
        CloseAppConfig();
    }
}

TEST_F(StartupTest, TemporaryFilesOfAKilledRunAreRemovedAndOthersKept) {
    const std::string config = home.Path() + "/.config/";
    const std::string files = home.DefaultCacheRoot() + "pliki/";
    const std::string style = home.DefaultCacheRoot() + "style/";
    const std::string autostart = config + "autostart/";
    const std::string leftovers[] = {config + "Brolavek.conf.311-0.brolavek-tmp",
                                     config + "Brolavek.key.311-1.brolavek-tmp",
                                     files + "gora_plik.htm.311-2.brolavek-tmp",
                                     files + "2093.xml.311-3.brolavek-tmp",
                                     style + "def.css.311-4.brolavek-tmp",
                                     autostart + "brolavek.desktop.311-5.brolavek-tmp"};
    const std::string others[] = {config + "inny-program.conf.tmp", files + "notatki.txt",
                                  autostart + "inny.desktop"};
    for (const std::string& path : leftovers) {
        WriteFileText(path, "resztka");
    }
    for (const std::string& path : others) {
        WriteFileText(path, "cudze");
    }
    ASSERT_TRUE(Start());
    for (const std::string& path : leftovers) {
        EXPECT_FALSE(fs::exists(path)) << path;
    }
    for (const std::string& path : others) {
        EXPECT_EQ(ReadFileText(path), "cudze") << path;
    }
}

TEST_F(StartupTest, BannerIsResetAndInstalledFilesAreNotOverwritten) {
    const std::string files = home.DefaultCacheRoot() + "pliki/";
    // An existing banner is overwritten, but an existing style sheet is kept byte for byte.
    WriteFileText(files + "baner.htm", "<b>stary baner</b>");
    WriteFileText(home.DefaultCacheRoot() + "style/def.css", "body{}");
    ASSERT_TRUE(Start());
    EXPECT_EQ(ReadFileText(files + "baner.htm"), "<!--nic-->");
    EXPECT_EQ(ReadFileText(StyleDir + "def.css"), "body{}");
}

// Starts a second copy in another process of the same user: true when it started;
// `said` gets what it told the user.
bool SecondCopyStarts(std::string& said) {
    int pipeFds[2];
    // A pipe failure counts as a start, so the calling test fails.
    if (pipe(pipeFds) != 0) {
        ADD_FAILURE() << "no pipe";
        return true;
    }
    const pid_t child = fork();
    if (child == 0) {
        // The child's standard error goes into the pipe, so the parent reads what the refused copy
        // told the user. Exit status 1 means it started, and 0 that it was refused.
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        TickerApp second;
        const bool started = second.OnInit();
        second.OnExit();
        _exit(started ? 1 : 0);
    }
    // The parent closes its write end, so read sees end of file once the child exits.
    close(pipeFds[1]);
    char buffer[256];
    for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, got);
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Only a normal exit with status 0 counts as refused; a crash or a signal counts as a start.
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(StartupTest, SecondCopyForTheSameUserIsRefused) {
    // Without HOME the account's home from the password database stands in for it; a
    // HOME that names a missing folder stops no lock either.
    for (const char* homeIs : {"set", "unset", "missing"}) {
        SCOPED_TRACE(std::string("HOME ") + homeIs);
        TestHome fresh;
        if (homeIs == std::string("unset")) {
            unsetenv("HOME");
        } else if (homeIs == std::string("missing")) {
            setenv("HOME", (fresh.Path() + "/brak").c_str(), 1);
        }
        ASSERT_TRUE(Start());
        app->channelList.selectedChannel = 3;

        std::string said;
        EXPECT_FALSE(SecondCopyStarts(said)) << "the second copy started";
        EXPECT_NE(said.find("Brolavek jest już uruchomiony!"), std::string::npos) << said;
        // The refused copy wrote nothing.
        EXPECT_EQ(ReadFileText(fresh.ConfigFile()).find("oknostart"), std::string::npos);
        app->OnExit();
        app.reset();
        CloseAppConfig();
    }
}

TEST_F(StartupTest, TheLockLeavesNothingInTheHomeFolderAndGoesWithTheProgram) {
    ASSERT_TRUE(Start());
    // No entry in the home may start with "Brolavek", so the lock leaves no file there. The second
    // Start succeeds only if the exit released the lock.
    for (const auto& entry : fs::directory_iterator(home.Path())) {
        EXPECT_EQ(entry.path().filename().string().rfind("Brolavek", 0), std::string::npos)
            << entry.path();
    }
    app->OnExit();
    app.reset();
    CloseAppConfig();
    ASSERT_TRUE(Start());
}

TEST_F(StartupTest, ExitStoresTheSelectedChannelUnlessZero) {
    ASSERT_TRUE(Start());
    // Zero is not stored, so no "oknostart" line appears; 5 is stored as "oknostart=5".
    app->channelList.selectedChannel = 0;
    app->OnExit();
    app.reset();
    EXPECT_EQ(ReadFileText(home.ConfigFile()).find("oknostart"), std::string::npos);

    ASSERT_TRUE(Start());
    app->channelList.selectedChannel = 5;
    app->OnExit();
    app.reset();
    EXPECT_NE(ReadFileText(home.ConfigFile()).find("oknostart=5"), std::string::npos);
}

TEST_F(StartupTest, RefreshTimerTicksAfterOneSecondThenEveryFiveMinutes) {
    ASSERT_TRUE(Start());
    ASSERT_NE(app->refreshTimer, nullptr);
    EXPECT_EQ(app->refreshTimer->GetInterval(), FIRST_REFRESH_MS);
    EXPECT_TRUE(app->refreshTimer->IsRunning());

    // A local loop lets the test wait for real timer events.
    std::unique_ptr<wxEventLoopBase> loop(wxTheApp->GetTraits()->CreateEventLoop());
    int ticks = 0;
    // Bound after the application's handler, so it runs first and passes the event on.
    app->refreshTimer->Bind(wxEVT_TIMER, [&](wxTimerEvent& event) {
        ++ticks;
        event.Skip();
        loop->ScheduleExit();
    });
    // If the timer never fires, the watchdog ends the loop after 10 seconds and ticks stays 0.
    wxTimer watchdog;
    watchdog.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop->ScheduleExit(); });
    watchdog.StartOnce(10000);
    loop->Run();

    // After the first tick the application has switched the timer to the regular interval and left
    // it running.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(app->refreshTimer->GetInterval(), REFRESH_INTERVAL_MS);
    EXPECT_TRUE(app->refreshTimer->IsRunning());
}
