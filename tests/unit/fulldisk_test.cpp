// A disk that fills during a run. The test's home lies on a small file system of its own:
// a tmpfs mounted in a user and mount namespace that only this test process sees, so the
// disk is really full and every write fails as it would for the user.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "platform/Files.h"
#include "platform/LackOfSpace.h"
#include "tests/gui/support/ErrorLog.h"
#include "tests/support/FakeWindows.h"
#include "tests/support/FeedText.h"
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
// to the last byte and emptied again.
class SmallDisk {
  public:
    explicit SmallDisk(const std::string& mountPoint) : folder(mountPoint) {
        fs::create_directories(folder);
        mounted = mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=4m") == 0;
    }
    ~SmallDisk() {
        if (mounted) {
            umount2(folder.c_str(), MNT_DETACH);
        }
    }
    bool Mounted() const { return mounted; }

    // Takes every free byte. True once a write was refused for lack of space.
    bool Fill() {
        const int fd = open(Filler().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const std::string block(65536, 'x');
        ssize_t wrote = 0;
        while (fd >= 0 && (wrote = write(fd, block.data(), block.size())) > 0) {
        }
        const bool full = wrote < 0 && errno == ENOSPC;
        if (fd >= 0) {
            close(fd);
        }
        return full;
    }
    void Empty() { fs::remove(Filler()); }

  private:
    std::string Filler() const { return folder + "/.wypelniacz"; }

    std::string folder;
    bool mounted = false;
};

class FullDiskTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { whyNoNamespace = EnterOwnMountNamespace(); }

    static std::string whyNoNamespace;
};

std::string FullDiskTest::whyNoNamespace;

void ServeNews(TestPortal& portal, const std::string& title) {
    FeedText feed;
    feed.title = title;
    feed.itemPrefix = "http://example.org/" + title + "/";
    portal.Serve("/pub/rss/topnews.xml", feed.Build());
    portal.Serve("/pub/rss/news.xml", feed.Build());
}

}  // namespace

TEST_F(FullDiskTest, AFullDiskIsToldOnceKeepsTheFilesWholeAndIsForgottenOnceSpaceReturns) {
    if (!whyNoNamespace.empty()) {
        GTEST_SKIP() << "no mount namespace of its own here (" << whyNoNamespace << ")";
    }
    ForgetToldLackOfSpace();
    TestHome home;
    TestPortal portal;
    portal.PointProgramHere();
    ServeNews(portal, "stare");
    SmallDisk disk(home.Path());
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
