// Writes that fail for a reason the user can mend: a disk that fills, a file system that
// turns read-only, a data folder without permission to write, one that cannot be made. The
// test's home lies on a small file system of its own: a tmpfs mounted in a user and mount
// namespace that only this test process sees, so the disk is really full (or read-only)
// and every write fails as it would for the user.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "platform/Files.h"
#include "platform/LackOfSpace.h"
#include "tests/support/ErrorLog.h"
#include "tests/support/FakeWindows.h"
#include "tests/support/FeedText.h"
#include "tests/support/Permissions.h"
#include "tests/support/ShownPages.h"
#include "tests/support/TestHome.h"
#include "tests/support/TestPortal.h"

namespace fs = std::filesystem;

namespace {

bool WriteSmallFile(const std::string& path, const std::string& text) {
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    const bool written =
        fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd >= 0) {
        close(fd);
    }
    return written;
}

// Puts this process into a user and mount namespace of its own, keeping its user and
// group, where it may mount what no one else sees. Only a process of one thread can, so
// this comes before any server starts. "" when done, else why not.
std::string EnterOwnMountNamespace() {
    const std::string uid = std::to_string(getuid());
    const std::string gid = std::to_string(getgid());
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        return std::string("unshare: ") + strerror(errno);
    }
    if (!WriteSmallFile("/proc/self/setgroups", "deny") ||
        !WriteSmallFile("/proc/self/uid_map", uid + " " + uid + " 1") ||
        !WriteSmallFile("/proc/self/gid_map", gid + " " + gid + " 1")) {
        return std::string("identity map: ") + strerror(errno);
    }
    return "";
}

// A small file system mounted over a folder for as long as it lives, that can be filled
// to the last byte and the last file and emptied again.
class SmallDisk {
  public:
    explicit SmallDisk(const std::string& mountPoint) : folder(mountPoint) {
        fs::create_directories(folder);
        mounted = mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=4m,nr_inodes=1000") == 0;
    }
    ~SmallDisk() {
        if (mounted) {
            umount2(folder.c_str(), MNT_DETACH);
        }
    }
    bool Mounted() const { return mounted; }

    // Takes every free byte: folders and empty files can still be made, nothing can be
    // written in them. True once a write was refused for lack of space.
    bool FillBytes() {
        const int fd = open(Filler().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const std::string block(4096, 'x');
        ssize_t wrote = 0;
        while (fd >= 0 && (wrote = write(fd, block.data(), block.size())) > 0) {
        }
        const bool full = wrote < 0 && errno == ENOSPC;
        if (fd >= 0) {
            close(fd);
        }
        return full;
    }
    // Takes every free byte, then every free file: not even a folder can be made. True
    // once both were refused for lack of space.
    bool Fill() {
        const bool full = FillBytes();
        fs::create_directory(Fillers());
        int lastError = 0;
        for (int made = 0; lastError == 0; ++made) {
            const int created = open((Fillers() + "/" + std::to_string(made)).c_str(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (created < 0) {
                lastError = errno;
            } else {
                close(created);
            }
        }
        return full && lastError == ENOSPC;
    }
    void Empty() {
        fs::remove(Filler());
        fs::remove_all(Fillers());
    }

  private:
    std::string Filler() const { return folder + "/.wypelniacz"; }
    std::string Fillers() const { return folder + "/.wypelniacze"; }

    std::string folder;
    bool mounted = false;
};

// Mounts the folder over itself, read-only, as a read-only file system of its own.
bool MountReadOnly(const std::string& folder) {
    return mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

class WriteFailureTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { whyNoNamespace = EnterOwnMountNamespace(); }
    void SetUp() override {
        if (!whyNoNamespace.empty()) {
            GTEST_SKIP() << "no mount namespace of its own here (" << whyNoNamespace << ")";
        }
    }

    static std::string whyNoNamespace;
};

std::string WriteFailureTest::whyNoNamespace;

void ServeNews(TestPortal& portal, const std::string& title) {
    FeedText feed;
    feed.title = title;
    feed.itemPrefix = "http://example.org/" + title + "/";
    portal.Serve("/pub/rss/topnews.xml", feed.Build());
    portal.Serve("/pub/rss/news.xml", feed.Build());
}

// A fresh home on a small disk of its own, and the portal serving news under the title; the
// program has told nothing yet.
struct HomeOnSmallDisk {
    explicit HomeOnSmallDisk(const std::string& title) {
        ForgetToldWriteFailure();
        portal.PointProgramHere();
        ServeNews(portal, title);
    }

    TestHome home;
    TestPortal portal;
    SmallDisk disk{home.Path()};
};

}  // namespace

TEST_F(WriteFailureTest, AFullDiskIsToldOnceKeepsTheFilesWholeAndIsForgottenOnceSpaceReturns) {
    HomeOnSmallDisk world("stare");
    TestHome& home = world.home;
    TestPortal& portal = world.portal;
    SmallDisk& disk = world.disk;
    ASSERT_TRUE(disk.Mounted()) << strerror(errno);
    const std::string folder = home.DefaultCacheRoot() + "pliki";

    RecordingApp app;
    ASSERT_TRUE(app.OnInit());
    app.channelList.RefreshAll();
    const std::string topPage = FilesDir + "gora_plik.htm";
    const std::string oldPage = ReadFileText(topPage);
    ASSERT_NE(oldPage.find("http://example.org/stare/"), std::string::npos);

    RecordedLog log;
    ASSERT_TRUE(disk.Fill());
    ServeNews(portal, "nowe");
    for (int cycle = 0; cycle < 2; ++cycle) {
        app.channelList.RefreshAll();
        // A setting that cannot be kept either, on the same full disk.
        WriteNumber("brolavekOkno/pos.x", 100 + cycle);
        CommitConfig();
        // The old pages stay whole, and no temporary file is left behind.
        EXPECT_EQ(ReadFileText(topPage), oldPage);
        for (const auto& entry : fs::directory_iterator(folder)) {
            EXPECT_FALSE(IsTemporaryFileName(entry.path().filename().string())) << entry.path();
        }
    }
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.all.size(), 1u);
    const std::string message = log.errors[0].utf8_string();
    EXPECT_NE(message.find("Brak miejsca na dysku"), std::string::npos) << message;
    EXPECT_NE(message.find("„" + folder + "”"), std::string::npos) << message;

    // Space is back: the next cycle writes the new news, the next commit the setting, and
    // nothing more is said.
    disk.Empty();
    app.channelList.RefreshAll();
    CommitConfig();
    EXPECT_NE(ReadFileText(topPage).find("http://example.org/nowe/"), std::string::npos);
    EXPECT_NE(ReadFileText(home.ConfigFile()).find("pos.x=101"), std::string::npos);
    EXPECT_EQ(log.all.size(), 1u);
    app.OnExit();
    CloseAppConfig();
}

TEST_F(WriteFailureTest, EveryReasonTheUserCanMendIsToldOnceNamingItAndToldAgainAfterAMend) {
    struct Reason {
        const char* what;
        const char* told;
        std::function<bool(SmallDisk&, const std::string&folder)> cause, mend;
    } reasons[] = {
        {"no space", "Brak miejsca na dysku:", [](SmallDisk& disk, auto&) { return disk.Fill(); },
         [](SmallDisk& disk, auto&) {
             disk.Empty();
             return true;
         }},
        {"a read-only file system", "Dysk jest tylko do odczytu:",
         [](SmallDisk&, const std::string& folder) { return MountReadOnly(folder); },
         [](SmallDisk&, const std::string& folder) { return umount2(folder.c_str(), 0) == 0; }},
        {"no permission", "Brak uprawnień do zapisu:",
         [](SmallDisk&, const std::string& folder) { return chmod(folder.c_str(), 0500) == 0; },
         [](SmallDisk&, const std::string& folder) { return chmod(folder.c_str(), 0700) == 0; }},
        {"a folder that cannot be made", "W miejscu folderu jest plik:",
         [](SmallDisk&, const std::string& folder) {
             fs::remove_all(folder);
             WriteFileText(folder, "nie folder");
             return true;
         },
         [](SmallDisk&, const std::string& folder) { return fs::remove(folder); }},
    };
    for (const Reason& reason : reasons) {
        SCOPED_TRACE(reason.what);
        HomeOnSmallDisk world("stare");
        ASSERT_TRUE(world.disk.Mounted()) << strerror(errno);
        const std::string folder = world.home.DefaultCacheRoot() + "pliki";
        RecordingApp app;
        ASSERT_TRUE(app.OnInit());
        app.channelList.RefreshAll();

        // Permissions apply to this test as to a user, root or not.
        PermissionsApply permissions;
        RecordedLog log;
        for (size_t spell = 1; spell <= 2; ++spell) {
            ASSERT_TRUE(reason.cause(world.disk, folder)) << strerror(errno);
            const std::string news = "nowe" + std::to_string(spell);
            ServeNews(world.portal, news);
            const size_t loads = app.main.top.urls.size();
            app.channelList.RefreshAll();
            app.channelList.RefreshAll();
            // One message for the whole spell, naming the reason and the folder; the pane
            // keeps what it showed.
            ASSERT_EQ(log.errors.size(), spell);
            const std::string message = log.errors.back().utf8_string();
            EXPECT_EQ(message.rfind(reason.told, 0), 0u) << message;
            EXPECT_NE(message.find("„" + folder + "”"), std::string::npos) << message;
            EXPECT_EQ(app.main.top.urls.size(), loads);

            // Mended: the next refresh shows the news and says nothing; a later failure is
            // told again.
            ASSERT_TRUE(reason.mend(world.disk, folder)) << strerror(errno);
            app.channelList.RefreshAll();
            ASSERT_GT(app.main.top.urls.size(), loads);
            const std::string shown = FileOfUrl(app.main.top.urls.back());
            EXPECT_NE(ReadFileText(shown).find("http://example.org/" + news + "/"),
                      std::string::npos);
            EXPECT_EQ(log.errors.size(), spell);
        }
        EXPECT_EQ(log.all.size(), 2u);
        app.OnExit();
        CloseAppConfig();
    }
}

// Full of files, the disk takes no folder; full of bytes alone, it takes the folders and
// empty files but none of the installed templates: pages made of no template would be empty
// and are neither written nor shown.
TEST_F(WriteFailureTest, AFirstStartOnAFullDiskShowsAPolishNoticeInPlaceOfThePages) {
    for (const bool filesToo : {true, false}) {
        SCOPED_TRACE(filesToo ? "no byte and no file free" : "no byte free");
        HomeOnSmallDisk world("pierwsze");
        ASSERT_TRUE(world.disk.Mounted()) << strerror(errno);
        ASSERT_TRUE(filesToo ? world.disk.Fill() : world.disk.FillBytes());

        RecordedLog log;
        RecordingApp app;
        ASSERT_TRUE(app.OnInit());
        const std::string folder = world.home.DefaultCacheRoot() + "pliki";
        for (const RecordingPane* pane : {&app.main.top, &app.main.bottom}) {
            ASSERT_EQ(pane->urls.size(), 1u);
            ASSERT_TRUE(IsPageInMemory(pane->urls[0])) << pane->urls[0];
            const std::string page = PercentDecoded(pane->urls[0]);
            EXPECT_NE(
                page.find("Nie można zapisać stron z wiadomościami w folderze „" + folder + "”"),
                std::string::npos)
                << page;
        }
        // Told once that the news cannot be kept. (The settings tell their own.)
        std::vector<std::string> told;
        for (const wxString& error : log.errors) {
            if (error.utf8_string().find("Wiadomości mogą być nieaktualne") != std::string::npos) {
                told.push_back(error.utf8_string());
            }
        }
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].rfind("Brak miejsca na dysku:", 0), 0u) << told[0];

        // Space is back: the first refresh makes the folders and shows the news.
        world.disk.Empty();
        app.channelList.RefreshAll();
        EXPECT_EQ(InstalledFilesMissingFrom(FilesDir, StyleDir), std::vector<std::string>());
        const std::string shown = FileOfUrl(app.main.top.urls.back());
        EXPECT_NE(ReadFileText(shown).find("http://example.org/pierwsze/"), std::string::npos);
        app.OnExit();
        CloseAppConfig();
    }
}

// Whatever a folder or a write fails with, the user is told why in Polish words, not by a
// bare system error number.
TEST(WriteFailureReason, EveryErrorAFolderOrAWriteCanGiveIsToldInWords) {
    for (const int error : {ENOENT, ENOSPC,       EDQUOT,  EROFS,  EACCES, EPERM,  EEXIST, ENOTDIR,
                            ELOOP,  ENAMETOOLONG, EIO,     EISDIR, EFBIG,  EMLINK, EMFILE, ENFILE,
                            ENOMEM, EBUSY,        ETXTBSY, ESTALE, ENXIO,  ENODEV}) {
        ForgetToldWriteFailure();
        RecordedLog log;
        NoteFolderNotMade("/dane/Brolavek/pliki/", error);
        ASSERT_EQ(log.errors.size(), 1u) << strerror(error);
        const std::string told = log.errors[0].utf8_string();
        EXPECT_EQ(told.find_first_of("0123456789"), std::string::npos) << told;
        EXPECT_EQ(told.find(strerror(error)), std::string::npos) << told;
        EXPECT_NE(told.find("nie można utworzyć folderu „/dane/Brolavek/pliki”"), std::string::npos)
            << told;
    }
    ForgetToldWriteFailure();
}
