/*
 * Tests the program's desktop integration on a Unix-like system: cutting a registered browser
 * command down to its program, reading desktop entries and mimeapps.list files to find the default
 * browser, handing links to an opener, and placing the autostart entry and configuration file.
 * Each test works inside a TestHome and changes environment variables through ScopedEnvironment,
 * which puts them back when it goes out of scope, so PATH and the XDG variables point only at
 * folders the test writes. FakeOpener puts its own xdg-open script first on PATH; the script
 * writes its argument count and arguments into a FIFO, and NextRun reads them back so a test can
 * compare exactly what reached the opener.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "app/BrowserDetection.h"
#include "app/TickerApp.h"
#include "platform/Autostart.h"
#include "platform/BrowserRegistration.h"
#include "platform/DesktopOpen.h"
#include "tests/support/TestHome.h"

namespace fs = std::filesystem;

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
  public:
    // Puts back every variable that Set touched: value.second records whether it existed, so one
    // that was unset before is unset again rather than left as an empty string.
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved) {
            if (value.second) {
                setenv(name.c_str(), value.first.c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    void Set(const std::string& name, const std::string& value) {
        // Only the first Set of a name saves the old value; a second Set of the same name must not
        // replace the saved original with the test's own value.
        if (saved.count(name) == 0) {
            const char* old = std::getenv(name.c_str());
            saved[name] = {old != nullptr ? old : "", old != nullptr};
        }
        setenv(name.c_str(), value.c_str(), 1);
    }

  private:
    // Keyed by variable name; the pair holds the old text and whether the variable was set at all,
    // because an empty value and an unset variable are not the same.
    std::map<std::string, std::pair<std::string, bool>> saved;
};

void WriteScript(const std::string& path, const std::string& body) {
    WriteFileText(path, "#!/bin/sh\n" + body);
    // Mode 0755 makes the script executable, so it can be found and run through PATH.
    chmod(path.c_str(), 0755);
}

}  // namespace

// Each case gives a registered command, the path CutBrowserCommand must return, and whether that
// path holds the lowercase "\iexplore.exe". In the quoted rows the result is the text between the
// first and the last quote: for the Firefox row the last quote is the one after %1, so the inner
// quotes and -url stay in the result.
TEST(CutBrowserCommand, FollowsTheRegistrationTable) {
    struct Case {
        std::string registered, command;
        bool internetExplorer;
    } cases[] = {
        {"\"C:\\Program Files\\Internet Explorer\\iexplore.exe\" -nohome",
         "C:\\Program Files\\Internet Explorer\\iexplore.exe", true},
        {"\"C:\\Program Files\\Mozilla Firefox\\firefox.exe\" -url \"%1\"",
         "C:\\Program Files\\Mozilla Firefox\\firefox.exe\" -url \"%1", false},
        {"C:\\PROGRA~1\\INTERN~1\\iexplore.exe -nohome", "C:\\PROGRA~1\\INTERN~1\\iexplore.exe",
         true},
        {"C:\\Program Files\\Browser\\browser.exe", "C:\\Program", false},
        {"\"C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE\" -nohome",
         "C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE", false},
        {"/usr/bin/firefox-esr", "/usr/bin/firefox-esr", false},
        {"\"/opt/My Browser/browser\" --new-window", "/opt/My Browser/browser", false},
        {"firefox --private", "firefox --private", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CutBrowserCommand(c.registered), c.command) << c.registered;
        // A plain case-sensitive find, which is why the IEXPLORE.EXE row expects false.
        EXPECT_EQ(c.command.find("\\iexplore.exe") != std::string::npos, c.internetExplorer);
    }
}

TEST(BrowserRegistration, ReadsDesktopEntriesAndMimeApps) {
    // Exec is taken only from the [Desktop Entry] group, with the spaces around = dropped and the
    // \s escape turned into a space; an Exec inside a [Desktop Action] group is not used, so an
    // entry with only an action group gives "".
    EXPECT_EQ(ExecFromDesktopEntry("[Desktop Entry]\nName=B\nTryExec=b\nExec = b\\s--x %u\n"
                                   "[Desktop Action new]\nExec=wrong\n"),
              "b --x %u");
    EXPECT_EQ(ExecFromDesktopEntry("[Desktop Action new]\nExec=wrong\n"), "");
    // DropFieldCodes removes field codes such as %u, %U, %f, %i and %c together with the space
    // before them, and turns %% into a single %.
    EXPECT_EQ(DropFieldCodes("firefox %u"), "firefox");
    EXPECT_EQ(DropFieldCodes("\"/opt/a b/c\" %U --x %f"), "\"/opt/a b/c\" --x");
    EXPECT_EQ(DropFieldCodes("b --progress=50%% %i %c"), "b --progress=50%");
    // Only the x-scheme-handler/http key of [Default Applications] counts; the same key under
    // [Added Associations] and other types are passed over, and the semicolon list keeps its order
    // without the empty item after the last semicolon.
    EXPECT_EQ(HttpHandlersFromMimeApps("[Added Associations]\nx-scheme-handler/http=no.desktop\n"
                                       "[Default Applications]\ntext/html=no.desktop\n"
                                       "x-scheme-handler/http=a.desktop;b.desktop;\n"),
              (std::vector<std::string>{"a.desktop", "b.desktop"}));
    EXPECT_TRUE(HttpHandlersFromMimeApps("[Default Applications]\n").empty());
}

// PATH points at an empty bin folder and both XDG system variables at folders under the test home,
// so no desktop entry or list from the machine running the test can be found.
class DefaultBrowserTest : public testing::Test {
  protected:
    void SetUp() override {
        // BrowserCommand and LinkTarget are globals; a detection keeps an already set
        // BrowserCommand, so a value left by an earlier test would hide this test's lists.
        BrowserCommand.clear();
        LinkTarget.clear();
        bin = home.Path() + "/bin";
        fs::create_directories(bin);
        environment.Set("PATH", bin);
        environment.Set("XDG_DATA_DIRS", home.Path() + "/system/share");
        environment.Set("XDG_CONFIG_DIRS", home.Path() + "/system/xdg");
    }
    void TearDown() override {
        BrowserCommand.clear();
        LinkTarget.clear();
    }
    // Writes a minimal desktop entry under folder/applications, the layout the XDG data folders
    // use.
    void WriteEntry(const std::string& folder, const std::string& id, const std::string& exec) {
        WriteFileText(folder + "/applications/" + id,
                      "[Desktop Entry]\nType=Application\nExec=" + exec + "\n");
    }

    // Members are destroyed in reverse order, so environment puts the variables back before home
    // is destroyed.
    TestHome home;
    ScopedEnvironment environment;
    std::string bin;
};

// The user's list in .config names an entry found in the system data folder; the quoted path with
// a space comes back without its quotes, --new-window and %u.
TEST_F(DefaultBrowserTest, TakesTheBrowserTheUsersMimeAppsListNamesOnce) {
    WriteFileText(home.Path() + "/.config/mimeapps.list",
                  "[Default Applications]\nx-scheme-handler/http=testbrowser.desktop\n");
    WriteEntry(home.Path() + "/system/share", "testbrowser.desktop",
               "\"/opt/Test Browser/browser\" --new-window %u");
    DetectDefaultBrowser();
    EXPECT_EQ(BrowserCommand, "/opt/Test Browser/browser");
    EXPECT_EQ(LinkTarget, "");

    // Read once: a later change of the desktop's choice is not seen in this run.
    WriteEntry(home.Path() + "/system/share", "testbrowser.desktop", "/usr/bin/other");
    DetectDefaultBrowser();
    EXPECT_EQ(BrowserCommand, "/opt/Test Browser/browser");
}

// Each case writes its lists, clears BrowserCommand so detection runs afresh, checks the winner
// and then removes the lists, so the next case competes only among its own. The cases give this
// order: the user's configuration, the system's configuration, the user's applications folder,
// then the system's; within a folder a current desktop's list comes before the common
// mimeapps.list.
TEST_F(DefaultBrowserTest, FollowsTheDesktopsOrderOfMimeAppsLists) {
    // The lists written, relative to the test home, with what each gives for http.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> lists;
        std::string browser;
    } cases[] = {
        {"the user's configuration first",
         {{".config/mimeapps.list", "a.desktop"}, {"system/xdg/mimeapps.list", "b.desktop"}},
         "/usr/bin/a"},
        {"then the system's configuration",
         {{"system/xdg/mimeapps.list", "b.desktop"},
          {".local/share/applications/mimeapps.list", "c.desktop"}},
         "/usr/bin/b"},
        {"then the user's applications",
         {{".local/share/applications/mimeapps.list", "c.desktop"},
          {"system/share/applications/mimeapps.list", "d.desktop"}},
         "/usr/bin/c"},
        {"then the system's applications",
         {{"system/share/applications/mimeapps.list", "d.desktop"}},
         "/usr/bin/d"},
        {"a current desktop's list before the common one",
         {{".config/mimeapps.list", "a.desktop"}, {".config/gnome-mimeapps.list", "e.desktop"}},
         "/usr/bin/e"},
        {"current desktops in their order",
         {{".config/gnome-mimeapps.list", "e.desktop"},
          {".config/ubuntu-mimeapps.list", "a.desktop"}},
         "/usr/bin/a"},
        {"another desktop's list is not read",
         {{".config/kde-mimeapps.list", "a.desktop"},
          {"system/share/applications/mimeapps.list", "d.desktop"}},
         "/usr/bin/d"},
        {"a list naming only missing entries is passed over",
         {{".config/mimeapps.list", "missing.desktop"},
          {"system/xdg/mimeapps.list", "missing.desktop;b.desktop;"}},
         "/usr/bin/b"},
    };
    // Two current desktops; the cases expect ubuntu-mimeapps.list to win over gnome-mimeapps.list,
    // and GNOME to be read in lowercase; kde is not among them, so its list is never read.
    environment.Set("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    // Every browser's entry sits in the system data folder, so only the lists decide the winner;
    // for example "a.desktop" gives /usr/bin/a once %U is dropped.
    for (const char* browser : {"a", "b", "c", "d", "e"}) {
        WriteEntry(home.Path() + "/system/share", std::string(browser) + ".desktop",
                   std::string("/usr/bin/") + browser + " %U");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [list, handlers] : c.lists) {
            WriteFileText(home.Path() + "/" + list,
                          "[Default Applications]\nx-scheme-handler/http=" + handlers + "\n");
        }
        BrowserCommand.clear();
        DetectDefaultBrowser();
        EXPECT_EQ(BrowserCommand, c.browser);
        for (const auto& list : c.lists) {
            fs::remove(home.Path() + "/" + list.first);
        }
    }
}

// missing.desktop exists nowhere, so the next handler in the same list is taken, here found in the
// user's own data folder.
TEST_F(DefaultBrowserTest, PassesOverMissingEntriesToTheUsersOwn) {
    WriteFileText(home.Path() + "/.config/mimeapps.list",
                  "[Default Applications]\nx-scheme-handler/http=missing.desktop;other.desktop;\n");
    WriteEntry(home.Path() + "/.local/share", "other.desktop", "/usr/bin/other-browser %U");
    DetectDefaultBrowser();
    EXPECT_EQ(BrowserCommand, "/usr/bin/other-browser");
}

// With no lists and no entries, detection sets neither global.
TEST_F(DefaultBrowserTest, NothingRegisteredLeavesBothEmpty) {
    DetectDefaultBrowser();
    EXPECT_EQ(BrowserCommand, "");
    EXPECT_EQ(LinkTarget, "");
}

namespace {

// A fake opener on PATH that writes its arguments into a pipe the test reads.
class FakeOpener {
  public:
    // The FIFO is made and opened before the script exists, and PATH is prepended last, so the
    // opener can only be run once its pipe is ready; PATH is put back by the caller's
    // ScopedEnvironment.
    FakeOpener(const std::string& folder, ScopedEnvironment& environment) {
        fs::create_directories(folder);
        pipe = folder + "/opened";
        mkfifo(pipe.c_str(), 0600);
        // Held open for writing too, so reading never ends early at an end of file.
        fd = open(pipe.c_str(), O_RDWR);
        // The script prints $# and then each argument on its own line, which is the format TakeRun
        // reads; the pipe path is single-quoted for the shell.
        WriteScript(folder + "/xdg-open", "printf '%s\\n' \"$#\" \"$@\" > '" + pipe + "'\n");
        // Prepended, so this xdg-open is found before any other on PATH.
        environment.Set("PATH", folder + ":" + std::getenv("PATH"));
    }
    ~FakeOpener() { close(fd); }

    // The arguments of the next run of the opener; empty when none comes in time.
    std::vector<std::string> NextRun() {
        // A complete run already in pending is returned before waiting; otherwise it waits up to
        // 20000 ms for more bytes and tries again.
        for (;;) {
            std::vector<std::string> run;
            if (TakeRun(run)) {
                return run;
            }
            pollfd wait = {fd, POLLIN, 0};
            const int ready = poll(&wait, 1, 20000);
            if (ready < 0 && errno == EINTR) {
                continue;  // a child ended meanwhile
            }
            // Zero means the wait timed out, and any other failure also ends with an empty run.
            if (ready != 1) {
                return {};
            }
            char buffer[4096];
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got < 0 && errno != EINTR) {
                return {};
            }
            // A read interrupted by a signal returns -1; adding 0 bytes then lets the loop simply
            // try again.
            pending.append(buffer, got > 0 ? got : 0);
        }
    }

  private:
    // A run is the number of arguments, then each argument, one a line.
    bool TakeRun(std::vector<std::string>& run) {
        // Splits pending into lines; the first is the count N, and once N + 1 lines are seen the
        // lines after the first become the run and their bytes are erased, leaving any later run's
        // bytes in pending. Example: "2\nx\ny\n" gives lines "2", "x", "y"; 3 == 2 + 1, so the run
        // is {x, y}.
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
            lines.push_back(pending.substr(start, end - start));
            if (lines.size() == std::strtoul(lines[0].c_str(), nullptr, 10) + 1) {
                run.assign(lines.begin() + 1, lines.end());
                pending.erase(0, end + 1);
                return true;
            }
        }
        return false;
    }

    std::string pipe;
    // Bytes read from the pipe but not yet taken as a complete run.
    std::string pending;
    int fd = -1;
};

}  // namespace

// Each URL, including one with a space, $( ), backquotes, a pipe sign and both quote kinds, must
// reach the opener as exactly one unchanged argument; the pwned file would appear only if a shell
// had run the $(touch ...) part.
TEST(OpenInBrowser, HandsWebAndMailLinksToTheOpenerAsOneArgument) {
    TestHome home;
    ScopedEnvironment environment;
    FakeOpener opener(home.Path() + "/bin", environment);
    TickerApp app;
    const std::string tricky =
        "http://example.org/a b?x=1&y=$(touch " + home.Path() + "/pwned);`id`|cat'\"";
    for (const std::string& url : {std::string("http://example.org/"), std::string("mailto:a@b.pl"),
                                   std::string("HTTPS://example.org/x"), tricky}) {
        app.OpenInBrowser(url);
        EXPECT_EQ(opener.NextRun(), std::vector<std::string>{url});
    }
    EXPECT_FALSE(fs::exists(home.Path() + "/pwned"));
}

// Refused links start no opener; since NextRun returns runs in order, getting the marker as the
// first run shows none of the earlier calls reached the opener.
TEST(OpenInBrowser, RefusesEverythingElseQuietly) {
    TestHome home;
    ScopedEnvironment environment;
    FakeOpener opener(home.Path() + "/bin", environment);
    TickerApp app;
    for (const char* url : {"", "file:///etc/passwd", "/usr/bin/xterm", "--help", "javascript:x",
                            "wcmd://3/0", "smb://server/share", "ftp://example.org/"}) {
        app.OpenInBrowser(url);
    }
    app.OpenInBrowser("http://marker/");
    EXPECT_EQ(opener.NextRun(), std::vector<std::string>{"http://marker/"});
}

// PATH names only a folder the test never makes, so no xdg-open is found: OpenWithDesktop returns
// false and OpenInBrowser must simply return.
TEST(OpenInBrowser, MissingOpenerIsNotAnError) {
    TestHome home;
    ScopedEnvironment environment;
    environment.Set("PATH", home.Path() + "/empty");
    EXPECT_FALSE(OpenWithDesktop("http://example.org/"));
    TickerApp app;
    app.OpenInBrowser("http://example.org/");
}

// Switching off before any entry exists creates nothing; switching on writes an entry whose Exec
// is an absolute path and whose text holds the running test binary's name; switching off again
// removes it.
TEST(Autostart, WritesAndRemovesTheEntry) {
    TestHome home;
    TickerApp app;
    app.SetAutostart(false);  // never written: nothing happens
    EXPECT_FALSE(fs::exists(AutostartEntryPath()));
    app.SetAutostart(true);
    const std::string entry = ReadFileText(AutostartEntryPath());
    EXPECT_NE(entry.find("Exec=/"), std::string::npos);
    EXPECT_NE(entry.find("desktop_test"), std::string::npos);
    app.SetAutostart(false);
    EXPECT_FALSE(fs::exists(AutostartEntryPath()));
}

// A regular file stands where the autostart folder goes: switching on must not replace it,
// WriteAutostartEntry reports false, and switching off must not delete the file.
TEST(Autostart, NothingWhenTheFolderCannotBeMade) {
    TestHome home;
    WriteFileText(home.Path() + "/.config/autostart", "a file where the folder should be");
    TickerApp app;
    app.SetAutostart(true);
    EXPECT_TRUE(fs::is_regular_file(home.Path() + "/.config/autostart"));
    EXPECT_FALSE(WriteAutostartEntry("/usr/bin/brolavek"));
    app.SetAutostart(false);
    EXPECT_TRUE(fs::is_regular_file(home.Path() + "/.config/autostart"));
}

// An absolute XDG_CONFIG_HOME is used as it is; a relative, empty or unset one falls back to
// .config under the home folder, and both the configuration file and the autostart entry follow
// that folder.
TEST(UserConfigFolder, IsXdgConfigHomeOnlyWhenAbsoluteElseUnderHome) {
    struct Case {
        const char* xdgConfigHome;  // nullptr: unset
        std::string folder;         // relative to the test home; "/..." absolute
    };
    const Case cases[] = {
        {"/elsewhere/conf", "/elsewhere/conf"},
        {"relative/conf", "HOME/.config"},
        {"", "HOME/.config"},
        {nullptr, "HOME/.config"},
    };
    for (const Case& c : cases) {
        TestHome home;
        if (c.xdgConfigHome != nullptr) {
            setenv("XDG_CONFIG_HOME", c.xdgConfigHome, 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        std::string folder = c.folder;
        // rfind with position 0 is a prefix test; substr(4) drops the four letters of HOME, so
        // "HOME/.config" becomes home.Path() + "/.config".
        if (folder.rfind("HOME", 0) == 0) {
            folder = home.Path() + folder.substr(4);
        }
        SCOPED_TRACE(c.xdgConfigHome != nullptr ? c.xdgConfigHome : "(unset)");
        EXPECT_EQ(ConfigFilePath(), folder + "/Brolavek.conf");
        EXPECT_EQ(AutostartEntryPath(), folder + "/autostart/brolavek.desktop");
    }
}
