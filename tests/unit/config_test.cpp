#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <wx/config.h>

#include "app/AppConfig.h"
#include "app/ConfigKeys.h"
#include "platform/SecretStore.h"
#include "tests/support/ErrorLog.h"
#include "tests/support/Iconv.h"
#include "tests/support/Permissions.h"
#include "tests/support/TestHome.h"

class ConfigTest : public testing::Test {
  protected:
    void SetUp() override { OpenAppConfig(); }
    void TearDown() override { CloseAppConfig(); }
    TestHome home;
};

TEST_F(ConfigTest, AbsentKeysGiveTheReadersDefaultAndAreNotWritten) {
    EXPECT_EQ(ReadNumber(Key::Autostart, 1), 1);
    EXPECT_EQ(ReadNumber(Key::StartChannel, 2), 2);
    EXPECT_EQ(ReadText(Key::StyleSheet, "def.css"), "def.css");
    EXPECT_EQ(ReadText(Key::PortalTag, "0000"), "0000");
    EXPECT_EQ(ReadNumber(std::string(Key::MainWindow) + Key::SizeX, 320), 320);
    EXPECT_FALSE(HasEntry(Key::Autostart));
    CommitConfig();
    EXPECT_EQ(ReadFileText(home.ConfigFile()).find("autostart"), std::string::npos);
}

TEST_F(ConfigTest, NumbersAndTextsKeepTheirTypesAcrossReopening) {
    WriteNumber(Key::SelectedChannel, 5);
    WriteText(Key::ProxyServer, "proxy.example");
    WriteNumber(std::string(Key::MainWindow) + Key::SizeX, 411);
    CommitConfig();
    CloseAppConfig();

    OpenAppConfig();
    EXPECT_EQ(ReadNumber(Key::SelectedChannel, 1), 5);
    EXPECT_EQ(ReadText(Key::ProxyServer, ""), "proxy.example");
    // Per-window keys sit in a group named after the window.
    EXPECT_TRUE(AppConfig->HasGroup(Key::MainWindow));
    EXPECT_EQ(ReadNumber("/brolavekOkno/size.x", 0), 411);
    // A boolean read takes any number other than 0 as true.
    WriteNumber(Key::ShowOnce, 7);
    bool showOnce = false;
    AppConfig->Read(Key::ShowOnce, &showOnce);
    EXPECT_TRUE(showOnce);
}

TEST_F(ConfigTest, CommittedFileIsPrivateAndWhole) {
    WriteText(Key::ProxyUser, "jan");
    CommitConfig();
    struct stat info {};
    ASSERT_EQ(stat(home.ConfigFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u);
    EXPECT_NE(ReadFileText(home.ConfigFile()).find("proxyUser=jan"), std::string::npos);
}

TEST_F(ConfigTest, ProxyPasswordIsNeverStoredInTheClear) {
    WriteProtectedText(Key::ProxyPass, "tajne-hasło");
    CommitConfig();
    const std::string file = ReadFileText(home.ConfigFile());
    EXPECT_EQ(file.find("tajne"), std::string::npos);
    EXPECT_NE(file.find("proxyPass=sodium1:"), std::string::npos);
    EXPECT_EQ(ReadProtectedText(Key::ProxyPass), "tajne-hasło");

    // The key file is the user's alone.
    struct stat info {};
    ASSERT_EQ(stat((home.Path() + "/.config/Brolavek.key").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u);
}

TEST_F(ConfigTest, PlainStoredPasswordReadsUnchangedAndForeignCiphertextAsEmpty) {
    WriteText(Key::ProxyPass, "plain");
    EXPECT_EQ(ReadProtectedText(Key::ProxyPass), "plain");

    // Encrypted under another user's key: cannot be decrypted here.
    const std::string foreign = ProtectSecret("x");
    WriteFileText(home.Path() + "/.config/Brolavek.key", std::string(32, 'k'));
    WriteText(Key::ProxyPass, foreign);
    EXPECT_EQ(ReadProtectedText(Key::ProxyPass), "");

    WriteText(Key::ProxyPass, "sodium1:not-base64!");
    EXPECT_EQ(ReadProtectedText(Key::ProxyPass), "");
}

TEST_F(ConfigTest, GroupRenameKeepsTheEntries) {
    WriteText(std::string(Key::ChannelGroupTemp) + "/123", "http://a/");
    ASSERT_TRUE(AppConfig->RenameGroup(Key::ChannelGroupTemp, Key::ChannelGroup));
    EXPECT_EQ(ReadText("BROLAVEKRSS/123", ""), "http://a/");
    EXPECT_FALSE(AppConfig->HasGroup(Key::ChannelGroupTemp));
}

namespace {

// A file as someone else (a hand edit, the installer) leaves it.
void Append(const std::string& path, const std::string& text) {
    WriteFileText(path, ReadFileText(path) + text);
}

}  // namespace

TEST_F(ConfigTest, KeysWrittenByOthersBetweenTwoCommitsAreKept) {
    WriteNumber(Key::SelectedChannel, 3);
    WriteText(Key::ProxyServer, "stary.example");
    WriteNumber(std::string(Key::MainWindow) + Key::PosX, 10);
    CommitConfig();

    // Meanwhile, outside the program: keys it never writes, an unknown group with a comment,
    // a key the program is about to change, and one it has in memory, taken away.
    std::string file = ReadFileText(home.ConfigFile());
    const size_t server = file.find("proxySerwer=stary.example\n");
    ASSERT_NE(server, std::string::npos);
    file.erase(server, std::string("proxySerwer=stary.example\n").size());
    WriteFileText(home.ConfigFile(), "wersja=2.1\n" + file +
                                         "[brolavekOkno]\npos.y=55\n"
                                         "[obca]\n; uwaga od instalatora\nklucz = wartość\n"
                                         "bv=1234\n");
    Append(home.ConfigFile(), "[BROLAVEKRSS]\n77=http://obcy/\n");

    WriteNumber(std::string(Key::MainWindow) + Key::PosX, 20);
    WriteNumber(std::string(Key::MainWindow) + Key::PosY, 66);
    AppConfig->DeleteGroup(Key::ChannelGroup);
    CommitConfig();

    CloseAppConfig();
    OpenAppConfig();
    struct Kept {
        const char* key;
        std::string value;
    } kept[] = {
        {"wersja", "2.1"},             // written by others
        {"obca/klucz", "wartość"},     // unknown group
        {"obca/bv", "1234"},           // another group's "bv"
        {"oknostart", "3"},            // the program's, untouched since
        {"brolavekOkno/pos.x", "20"},  // the program's change
        {"brolavekOkno/pos.y", "66"},  // the program's change wins over the outside one
        {"proxySerwer", ""},           // deleted outside, not written since: stays deleted
        {"BROLAVEKRSS/77", ""},        // the program deleted the group since
    };
    for (const Kept& k : kept) {
        EXPECT_EQ(ReadText(k.key, ""), k.value) << k.key;
    }
    EXPECT_NE(ReadFileText(home.ConfigFile()).find("; uwaga od instalatora\nklucz = wartość\n"),
              std::string::npos);
}

TEST_F(ConfigTest, CommitsOfNothingNewLeaveTheFileAlone) {
    WriteNumber(Key::Autostart, 1);
    CommitConfig();
    const std::string committed = "# ręczna uwaga\n" + ReadFileText(home.ConfigFile());
    WriteFileText(home.ConfigFile(), committed);
    WriteNumber(Key::Autostart, 1);
    CommitConfig();
    CommitConfig();
    EXPECT_EQ(ReadFileText(home.ConfigFile()), committed);
}

TEST_F(ConfigTest, ADamagedFileIsReadAsFarAsItGoesToldOnceAndKeptAsItIs) {
    CloseAppConfig();
    std::string garbage;
    for (int i = 0; i < 3000; ++i) {
        garbage += static_cast<char>((i * 7919) % 251);
        if (i % 97 == 0) {
            garbage += '\n';
        }
    }
    const std::string broken[] = {std::string("\x01\x02=\x03\0x", 6) + "\n", "[brolavekOkno\n",
                                  "same słowa bez znaku równości\n", "\xc5\x7a\xff=\xfe\n"};
    std::string text = "oknostart=4\n";
    for (const std::string& line : broken) {
        text += line;
    }
    text += garbage + "\n[brolavekOkno]\nsize.x=411\n";
    WriteFileText(home.ConfigFile(), text);

    RecordedLog log;
    OpenAppConfig();
    EXPECT_EQ(ReadNumber(Key::SelectedChannel, 1), 4);
    EXPECT_EQ(ReadNumber("brolavekOkno/size.x", 0), 411);
    ASSERT_EQ(log.all.size(), 1u);
    EXPECT_TRUE(log.errors.empty());
    const std::string message = log.all[0].utf8_string();
    EXPECT_NE(message.find("Pominięte wiersze: 2–"), std::string::npos) << message;
    EXPECT_NE(message.find("uszkodzony"), std::string::npos) << message;
    // Short whatever the damage: it must fit a message box on the screen.
    EXPECT_LT(log.all[0].length(), 400u) << message;

    WriteNumber(Key::SelectedChannel, 5);
    CommitConfig();
    std::string expected = text;
    expected.replace(0, std::string("oknostart=4").size(), "oknostart=5");
    EXPECT_EQ(ReadFileText(home.ConfigFile()), expected);
    EXPECT_EQ(log.all.size(), 1u);
}

namespace {

// A run on a file that cannot be kept: opened (`selected` is the start channel read from
// it), a setting changed and committed three times (start, a geometry change and the exit
// each commit), closed. The setting lives on in memory, and one message is told in all,
// an error that says so. Returns it.
std::string ErrorToldOverARun(long selected) {
    RecordedLog log;
    OpenAppConfig();
    EXPECT_EQ(ReadNumber(Key::SelectedChannel, 1), selected);
    for (int commit = 0; commit < 3; ++commit) {
        WriteNumber(std::string(Key::MainWindow) + Key::PosX, 100 + commit);
        CommitConfig();
    }
    EXPECT_EQ(ReadNumber(std::string(Key::MainWindow) + Key::PosX, 0), 102);
    CloseAppConfig();
    EXPECT_EQ(log.all.size(), 1u);
    if (log.errors.size() != 1) {
        ADD_FAILURE() << log.errors.size() << " errors told";
        return "";
    }
    const std::string message = log.errors[0].utf8_string();
    EXPECT_NE(message.find("nie zostaną zachowane"), std::string::npos) << message;
    return message;
}

}  // namespace

TEST_F(ConfigTest, AFileThatCannotBeWrittenStaysAsItIsAndTheProgramRunsOn) {
    struct Case {
        const char* what;
        mode_t fileMode;
        mode_t folderMode;
        bool readable;
    } cases[] = {
        {"read-only file", 0444, 0700, true},
        {"read-only folder", 0600, 0500, true},
        {"unreadable file", 0000, 0700, false},
    };
    const std::string folder = home.Path() + "/.config";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseAppConfig();
        const std::string original = "oknostart=4\n# ręcznie\n[brolavekOkno]\npos.x=15\n";
        WriteFileText(home.ConfigFile(), original);
        chmod(home.ConfigFile().c_str(), c.fileMode);
        chmod(folder.c_str(), c.folderMode);
        {
            PermissionsApply permissions;
            const std::string message = ErrorToldOverARun(c.readable ? 4 : 1);
            EXPECT_NE(message.find("brak uprawnień"), std::string::npos) << message;
        }
        chmod(folder.c_str(), 0700);
        chmod(home.ConfigFile().c_str(), 0600);
        EXPECT_EQ(ReadFileText(home.ConfigFile()), original);
        int entries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            entries += entry.path().filename() == "Brolavek.conf" ? 1 : 100;
        }
        EXPECT_EQ(entries, 1);
    }
    OpenAppConfig();
}

TEST_F(ConfigTest, AKeyFileThatCannotBeUsedIsNeverReplacedAndThePasswordReadsAsEmpty) {
    const std::string keyFile = home.Path() + "/.config/Brolavek.key";
    WriteProtectedText(Key::ProxyPass, "tajne");
    const std::string key = ReadFileText(keyFile);
    ASSERT_EQ(key.size(), 32u);
    const std::string stored = ReadStoredText(Key::ProxyPass);

    struct Case {
        const char* what;
        std::string bytes;  // the key file's content; a folder in its place when "/"
        mode_t mode;
    } cases[] = {
        {"short", key.substr(0, 10), 0600}, {"long", key + "x", 0600}, {"empty", "", 0600},
        {"unreadable", key, 0000},          {"a folder", "/", 0700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(keyFile);
        if (c.bytes == "/") {
            std::filesystem::create_directory(keyFile);
        } else {
            WriteFileText(keyFile, c.bytes);
        }
        chmod(keyFile.c_str(), c.mode);
        CloseAppConfig();
        PermissionsApply permissions;
        RecordedLog log;
        OpenAppConfig();
        WriteText(Key::ProxyPass, stored);

        std::string password = "?";
        EXPECT_FALSE(ReadProtectedText(Key::ProxyPass, password));
        EXPECT_EQ(password, "");
        EXPECT_EQ(ReadProtectedText(Key::ProxyPass), "");
        // A new password cannot be protected either: the one stored stays for a mended key.
        WriteProtectedText(Key::ProxyPass, "nowe");
        EXPECT_EQ(ReadStoredText(Key::ProxyPass), stored);

        ASSERT_EQ(log.all.size(), 1u);
        EXPECT_TRUE(log.errors.empty());
        EXPECT_NE(log.all[0].utf8_string().find("hasło proxy nie zostanie użyte"),
                  std::string::npos)
            << log.all[0];
        struct stat info {};
        ASSERT_EQ(stat(keyFile.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.mode);
        if (c.bytes != "/") {
            chmod(keyFile.c_str(), 0600);
            EXPECT_EQ(ReadFileText(keyFile), c.bytes);
        }
    }
    // Mended, the key decrypts what was stored under it.
    std::filesystem::remove_all(keyFile);
    WriteFileText(keyFile, key);
    EXPECT_EQ(ReadProtectedText(Key::ProxyPass), "tajne");
}

TEST_F(ConfigTest, AKeyIsMadeOnlyWhenThereIsNoneAndKeptTheOwnersAlone) {
    const std::string keyFile = home.Path() + "/.config/Brolavek.key";
    // Reading makes no key: without the key nothing stored could be decrypted anyway.
    WriteText(Key::ProxyPass, "sodium1:" + std::string(80, 'A'));
    std::string password;
    EXPECT_FALSE(ReadProtectedText(Key::ProxyPass, password));
    EXPECT_FALSE(std::filesystem::exists(keyFile));

    WriteProtectedText(Key::ProxyPass, "tajne");
    const std::string key = ReadFileText(keyFile);
    ASSERT_EQ(key.size(), 32u);
    // Opened up to others by hand: taken back to the owner's alone, and still the same key.
    ASSERT_EQ(chmod(keyFile.c_str(), 0644), 0);
    EXPECT_TRUE(ReadProtectedText(Key::ProxyPass, password));
    EXPECT_EQ(password, "tajne");
    struct stat info {};
    ASSERT_EQ(stat(keyFile.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    WriteProtectedText(Key::ProxyPass, "inne");
    EXPECT_EQ(ReadFileText(keyFile), key);
    EXPECT_EQ(ReadProtectedText(Key::ProxyPass), "inne");
}

TEST_F(ConfigTest, AConfigurationKeptAsASymbolicLinkIsWrittenThroughIt) {
    const std::string config = home.ConfigFile();
    const std::string dotfiles = home.Path() + "/dotfiles";
    struct Case {
        const char* what;
        // Links made in order, each as (link, what it points to); the first is the
        // configuration itself.
        std::vector<std::pair<std::string, std::string>> links;
        std::string target;  // the file the settings end up in
        bool targetExists;
    } cases[] = {
        {"absolute link",
         {{config, dotfiles + "/Brolavek.conf"}},
         dotfiles + "/Brolavek.conf",
         true},
        {"relative link",
         {{config, "../dotfiles/Brolavek.conf"}},
         dotfiles + "/Brolavek.conf",
         true},
        {"chain of links",
         {{config, "../dotfiles/ogniwo"}, {dotfiles + "/ogniwo", "ustawienia/Brolavek.conf"}},
         dotfiles + "/ustawienia/Brolavek.conf",
         true},
        {"dangling link",
         {{config, "../dotfiles/Brolavek.conf"}},
         dotfiles + "/Brolavek.conf",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseAppConfig();
        std::filesystem::remove_all(dotfiles);
        std::filesystem::remove(config);
        std::filesystem::create_directories(std::filesystem::path(c.target).parent_path());
        if (c.targetExists) {
            WriteFileText(c.target, "wersja=2.1\n");
        }
        for (const auto& [link, to] : c.links) {
            std::filesystem::create_symlink(to, link);
        }

        RecordedLog log;
        OpenAppConfig();
        WriteNumber(Key::SelectedChannel, 4);
        CommitConfig();
        // A later setting goes to the same file.
        WriteNumber(Key::SelectedChannel, 5);
        CloseAppConfig();

        for (const auto& [link, to] : c.links) {
            ASSERT_TRUE(std::filesystem::is_symlink(link)) << link;
            EXPECT_EQ(std::filesystem::read_symlink(link), to);
        }
        const std::string expected = c.targetExists ? "wersja=2.1\noknostart=5\n" : "oknostart=5\n";
        EXPECT_EQ(ReadFileText(c.target), expected);
        struct stat info {};
        ASSERT_EQ(stat(c.target.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 077, 0u);
        // No temporary file is left beside the target.
        int entries = 0;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(c.target).parent_path())) {
            entries += entry.path() == c.target ? 1 : 100;
        }
        EXPECT_EQ(entries, 1);
        EXPECT_TRUE(log.all.empty());
    }
    OpenAppConfig();
}

TEST_F(ConfigTest, ALinkToAMissingFolderOrInALoopIsToldOnceAndLeftAsItIs) {
    const std::string config = home.ConfigFile();
    const std::string missing = home.Path() + "/brak";
    const std::string loop = home.Path() + "/pętla";
    struct Case {
        const char* what;
        // Links made in order, each as (link, what it points to); the first is the
        // configuration itself.
        std::vector<std::pair<std::string, std::string>> links;
        std::string told;  // the message as far as it tells this case
    } cases[] = {
        {"link to a missing folder",
         {{config, missing + "/Brolavek.conf"}},
         "Nie można zapisać pliku ustawień „" + config + "” (brak folderu „" + missing + "”)"},
        {"links in a loop",
         {{config, loop}, {loop, config}},
         "Nie można odczytać pliku ustawień „" + config +
             "” (dowiązania symboliczne tworzą pętlę)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseAppConfig();
        for (const auto& [link, to] : c.links) {
            std::filesystem::create_symlink(to, link);
        }
        {
            RecordedLog log;
            OpenAppConfig();
            for (int commit = 0; commit < 3; ++commit) {
                WriteNumber(Key::SelectedChannel, 4 + commit);
                CommitConfig();
            }
            EXPECT_EQ(ReadNumber(Key::SelectedChannel, 1), 6);
            CloseAppConfig();
            ASSERT_EQ(log.errors.size(), 1u);
            EXPECT_EQ(log.all.size(), 1u);
            const std::string message = log.errors[0].utf8_string();
            EXPECT_NE(message.find(c.told), std::string::npos) << message;
        }
        for (const auto& [link, to] : c.links) {
            EXPECT_TRUE(std::filesystem::is_symlink(link)) << link;
            EXPECT_EQ(std::filesystem::read_symlink(link), to);
            std::filesystem::remove(link);
        }
        EXPECT_FALSE(std::filesystem::exists(missing));
    }
    OpenAppConfig();
}

TEST_F(ConfigTest, AFileFarTooLargeForSettingsIsToldOnceAndLeftUntouched) {
    // Random bytes with a setting at the start, longer than any real configuration.
    std::string huge = "oknostart=4\n";
    unsigned state = 12345;
    while (huge.size() < 3 * 1024 * 1024) {
        state = state * 1103515245 + 12345;
        huge += static_cast<char>(state >> 16);
    }
    const std::string original = "oknostart=4\n";
    struct Case {
        const char* what;
        bool hugeAtStart;  // otherwise it turns huge during the run
    } cases[] = {{"huge at start", true}, {"huge during the run", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseAppConfig();
        WriteFileText(home.ConfigFile(), c.hugeAtStart ? huge : original);
        RecordedLog log;
        OpenAppConfig();
        EXPECT_EQ(ReadNumber(Key::SelectedChannel, 1), c.hugeAtStart ? 1 : 4);
        if (!c.hugeAtStart) {
            WriteNumber(std::string(Key::MainWindow) + Key::PosX, 50);
            CommitConfig();
            WriteFileText(home.ConfigFile(), huge);
        }
        for (int commit = 0; commit < 3; ++commit) {
            WriteNumber(std::string(Key::MainWindow) + Key::PosX, 100 + commit);
            CommitConfig();
        }
        // The settings live on in memory.
        EXPECT_EQ(ReadNumber(std::string(Key::MainWindow) + Key::PosX, 0), 102);
        CloseAppConfig();
        EXPECT_TRUE(ReadFileText(home.ConfigFile()) == huge);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_EQ(log.all.size(), 1u);
        const std::string message = log.errors[0].utf8_string();
        EXPECT_NE(message.find("uszkodzony"), std::string::npos) << message;
        EXPECT_NE(message.find("nie zostaną zachowane"), std::string::npos) << message;
    }
    OpenAppConfig();
}

TEST_F(ConfigTest, ACommitReadsTheFileAgainOnlyWhenItsSizeOrTimeChanged) {
    struct Case {
        const char* what;
        bool timeKept;  // the outside change keeps the file's size and time
        long selected;  // "oknostart" in the file after the next commit
    } cases[] = {{"size and time kept", true, 4}, {"time changed", false, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseAppConfig();
        WriteFileText(home.ConfigFile(), "oknostart=4\n");
        OpenAppConfig();
        WriteNumber(std::string(Key::MainWindow) + Key::PosX, 20);
        CommitConfig();

        // An outside change of one byte in place, as if it had never happened when the
        // size and time are kept.
        struct stat before {};
        ASSERT_EQ(stat(home.ConfigFile().c_str(), &before), 0);
        std::string file = ReadFileText(home.ConfigFile());
        file.replace(file.find("oknostart=4"), 11, "oknostart=7");
        WriteFileText(home.ConfigFile(), file);
        struct timespec times[2] = {before.st_atim, before.st_mtim};
        if (!c.timeKept) {
            times[1].tv_sec -= 10;
        }
        ASSERT_EQ(utimensat(AT_FDCWD, home.ConfigFile().c_str(), times, 0), 0);

        WriteNumber(std::string(Key::MainWindow) + Key::PosX, 30);
        CommitConfig();
        CloseAppConfig();
        OpenAppConfig();
        EXPECT_EQ(ReadNumber(Key::SelectedChannel, 1), c.selected);
        EXPECT_EQ(ReadNumber(std::string(Key::MainWindow) + Key::PosX, 0), 30);
    }
}

namespace {

// A FIFO that hands a text to every reader that opens it and then closes, as a writer that
// another program keeps at it would: code that opens it for reading gets the text and its
// end instead of waiting for ever. It has a second name outside the folder under test,
// through which its writer is let go at the end even when the first name was replaced.
class ServedFifo {
  public:
    ServedFifo(const std::string& path, const std::string& otherName, const std::string& text)
        : secondName(otherName) {
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
        EXPECT_EQ(link(path.c_str(), secondName.c_str()), 0) << std::strerror(errno);
        writer = std::thread([this, text] {
            // A reader gone before the text is written is no reason to end the test.
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
            while (!stop) {
                const int fd = open(secondName.c_str(), O_WRONLY | O_CLOEXEC);
                if (fd < 0) {
                    break;
                }
                if (!stop) {
                    ++opened;
                    // A reader may be gone before it is written (EPIPE): nothing to mind.
                    const ssize_t written = write(fd, text.data(), text.size());
                    static_cast<void>(written);
                }
                close(fd);
            }
        });
    }
    ~ServedFifo() {
        stop = true;
        // The writer waits for a reader to open the FIFO: this one lets it go.
        const int fd = open(secondName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        writer.join();
        close(fd);
        unlink(secondName.c_str());
    }
    // How many times a reader opened the FIFO.
    int Opened() const { return opened; }

  private:
    std::string secondName;
    std::atomic<bool> stop{false};
    std::atomic<int> opened{0};
    std::thread writer;
};

// A socket bound at the path while it lives, as a program that talks through a file's name.
class BoundSocket {
  public:
    explicit BoundSocket(const std::string& path) : fd(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        EXPECT_LT(path.size(), sizeof address.sun_path);
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0)
            << std::strerror(errno);
    }
    ~BoundSocket() { close(fd); }

  private:
    int fd;
};

mode_t TypeOf(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

}  // namespace

TEST_F(ConfigTest, AConfigurationThatIsNoRegularFileIsToldLikeADamagedOneAndLeftAlone) {
    const std::string config = home.ConfigFile();
    const std::string dotfiles = home.Path() + "/dotfiles";
    const std::string secondName = home.Path() + "/druga-nazwa";
    enum class Kind { Fifo, Socket, LinkToFifo };
    struct Case {
        const char* what;
        Kind kind;
    } cases[] = {
        {"FIFO", Kind::Fifo},
        {"socket", Kind::Socket},
        {"link to a FIFO", Kind::LinkToFifo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseAppConfig();
        std::filesystem::remove_all(dotfiles);
        std::filesystem::remove(config);
        std::filesystem::create_directories(dotfiles);
        // What stands where the settings are read: the FIFO itself, or where the link leads.
        const std::string special = c.kind == Kind::LinkToFifo ? dotfiles + "/fifo" : config;
        std::unique_ptr<ServedFifo> fifo;
        std::unique_ptr<BoundSocket> bound;
        if (c.kind == Kind::Socket) {
            bound = std::make_unique<BoundSocket>(special);
        } else {
            fifo = std::make_unique<ServedFifo>(special, secondName, "oknostart=4\n");
        }
        if (c.kind == Kind::LinkToFifo) {
            std::filesystem::create_symlink(special, config);
        }
        const mode_t type = TypeOf(special);
        const std::string message = ErrorToldOverARun(1);
        EXPECT_NE(message.find("uszkodzony: to nie jest zwykły plik"), std::string::npos)
            << message;
        // Never opened, never replaced, and nothing left beside it.
        if (fifo) {
            EXPECT_EQ(fifo->Opened(), 0);
        }
        EXPECT_EQ(TypeOf(special), type);
        EXPECT_EQ(TypeOf(config), c.kind == Kind::LinkToFifo ? S_IFLNK : type);
        for (const std::string& folder : {home.Path() + "/.config", dotfiles}) {
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                EXPECT_TRUE(entry.path() == config || entry.path() == special) << entry.path();
            }
        }
    }
    std::filesystem::remove(config);
    OpenAppConfig();
}

TEST_F(ConfigTest, AKeyFileThatIsNoRegularFileIsNeverOpenedAndThePasswordReadsAsEmpty) {
    const std::string keyFile = home.Path() + "/.config/Brolavek.key";
    WriteProtectedText(Key::ProxyPass, "tajne");
    const std::string key = ReadFileText(keyFile);
    ASSERT_EQ(key.size(), 32u);
    const std::string stored = ReadStoredText(Key::ProxyPass);
    std::filesystem::remove(keyFile);
    {
        // A FIFO that would hand over the right key: read, it would even decrypt.
        ServedFifo fifo(keyFile, home.Path() + "/druga-nazwa", key);
        CloseAppConfig();
        RecordedLog log;
        OpenAppConfig();
        WriteText(Key::ProxyPass, stored);
        EXPECT_EQ(ReadProtectedText(Key::ProxyPass), "");
        EXPECT_EQ(fifo.Opened(), 0);
        EXPECT_EQ(TypeOf(keyFile), static_cast<mode_t>(S_IFIFO));
        ASSERT_EQ(log.all.size(), 1u);
        EXPECT_NE(log.all[0].utf8_string().find("to nie jest zwykły plik"), std::string::npos)
            << log.all[0];
    }
    std::filesystem::remove(keyFile);
    WriteFileText(keyFile, key);
    EXPECT_EQ(ReadProtectedText(Key::ProxyPass), "tajne");
}

// A Windows editor saves text in UTF-16 with a byte order mark, or in UTF-8 with one: the
// settings are read as they are written, a commit keeps the file in its encoding, and a
// setting the user switched off stays off.
TEST_F(ConfigTest, AFileSavedInUtf16OrWithAByteOrderMarkIsReadAndKeptInItsEncoding) {
    const std::string text =
        "autostart=0\r\nkatalogCache=/dom/żółw\r\n[BROLAVEKRSS]\r\n"
        "123=http://example.org/kanał.xml\r\n";
    const struct Row {
        const char* encoding;
        std::string mark;
    } rows[] = {{"UTF-8", "\xEF\xBB\xBF"}, {"UTF-16LE", "\xFF\xFE"}, {"UTF-16BE", "\xFE\xFF"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.encoding);
        CloseAppConfig();
        WriteFileText(home.ConfigFile(), row.mark + Iconv(text, "UTF-8", row.encoding));
        RecordedLog log;
        OpenAppConfig();
        EXPECT_TRUE(log.all.empty()) << log.all[0].utf8_string();
        EXPECT_EQ(ReadNumber(Key::Autostart, 1), 0);
        EXPECT_EQ(ReadText(Key::CacheFolder, ""), "/dom/żółw");
        EXPECT_EQ(EntryNamesInWrittenOrder(Key::ChannelGroup), std::vector<std::string>{"123"});

        WriteNumber(Key::SelectedChannel, 4);
        CommitConfig();
        const std::string written = ReadFileText(home.ConfigFile());
        ASSERT_EQ(written.compare(0, row.mark.size(), row.mark), 0);
        EXPECT_EQ(Iconv(written.substr(row.mark.size()), row.encoding, "UTF-8"),
                  "autostart=0\r\nkatalogCache=/dom/żółw\r\noknostart=4\n[BROLAVEKRSS]\r\n"
                  "123=http://example.org/kanał.xml\r\n");
        CloseAppConfig();
        OpenAppConfig();
        EXPECT_EQ(ReadNumber(Key::SelectedChannel, 1), 4);
        EXPECT_EQ(ReadNumber(Key::Autostart, 1), 0);
    }
}

// A line of a UTF-16 file that is no text (half of a character pair) is told and kept as
// any damaged line is; the lines around it are read, and a commit leaves its bytes alone.
TEST_F(ConfigTest, ADamagedLineOfAUtf16FileIsToldAndKeptAndTheOthersAreRead) {
    CloseAppConfig();
    const std::string halfPair = std::string("x\0=\0\x00\xD8\r\0\n\0", 10);
    const std::string before = "\xFF\xFE" + Iconv("autostart=0\r\n", "UTF-8", "UTF-16LE") +
                               halfPair + Iconv("dzwiek=0\r\n", "UTF-8", "UTF-16LE");
    WriteFileText(home.ConfigFile(), before);
    RecordedLog log;
    OpenAppConfig();
    ASSERT_EQ(log.all.size(), 1u);
    EXPECT_NE(log.all[0].utf8_string().find("Pominięte wiersze: 2 "), std::string::npos)
        << log.all[0].utf8_string();
    EXPECT_EQ(ReadNumber(Key::Autostart, 1), 0);
    EXPECT_EQ(ReadNumber(Key::Sound, 1), 0);
    WriteNumber(Key::Sound, 1);
    CommitConfig();
    EXPECT_EQ(ReadFileText(home.ConfigFile()),
              "\xFF\xFE" + Iconv("autostart=0\r\n", "UTF-8", "UTF-16LE") + halfPair +
                  Iconv("dzwiek=1\n", "UTF-8", "UTF-16LE"));
}
