/*
 * Tests TakeVersionAnnouncement, which decides whether an announced version is shown at a start
 * and keeps AnnouncedVersion and VersionCounter in the configuration. Start closes and reopens the
 * configuration, so each call sees only what the previous one left on disk. An announcement equal
 * to InstalledVersion, compared exactly after conversion to UTF-8, writes nothing.
 */
#include <gtest/gtest.h>

#include "app/AppConfig.h"
#include "app/ConfigKeys.h"
#include "app/VersionNotice.h"
#include "tests/support/TestHome.h"

namespace {

class VersionNoticeTest : public testing::Test {
  protected:
    void SetUp() override { OpenAppConfig(); }
    void TearDown() override { CloseAppConfig(); }
    // One start of the program: the configuration is read from the disk again.
    bool Start(const std::string& announced) {
        CloseAppConfig();
        OpenAppConfig();
        return TakeVersionAnnouncement(announced);
    }

    TestHome home;
};

}  // namespace

TEST_F(VersionNoticeTest, SameAnnouncementShowsAtEveryFifthStart) {
    const struct {
        bool shown;
        long counter;
    } starts[] = {{true, 1}, {false, 2}, {false, 3}, {false, 4}, {false, 0}, {true, 1}, {false, 2}};
    int start = 1;
    for (const auto& expected : starts) {
        EXPECT_EQ(Start("1.2"), expected.shown) << "start " << start;
        EXPECT_EQ(ReadNumber(Key::VersionCounter, -1), expected.counter) << "start " << start;
        EXPECT_EQ(ReadText(Key::AnnouncedVersion, ""), "1.2");
        ++start;
    }
}

TEST_F(VersionNoticeTest, InstalledVersionIsNotAnnouncedAndNothingIsWritten) {
    WriteText(Key::InstalledVersion, "1.2");
    EXPECT_FALSE(Start("1.2"));
    EXPECT_FALSE(HasEntry(Key::AnnouncedVersion));
    EXPECT_FALSE(HasEntry(Key::VersionCounter));
}

TEST_F(VersionNoticeTest, NewerAnnouncementShowsAtOnce) {
    WriteText(Key::AnnouncedVersion, "1.2");
    // A different announced version resets the counter to 1 and shows at once, whatever the old
    // count was.
    WriteNumber(Key::VersionCounter, 3);
    EXPECT_TRUE(Start("1.3"));
    EXPECT_EQ(ReadNumber(Key::VersionCounter, -1), 1);
    EXPECT_EQ(ReadText(Key::AnnouncedVersion, ""), "1.3");
}

TEST_F(VersionNoticeTest, VersionsAreComparedExactly) {
    WriteText(Key::InstalledVersion, "1.2");
    // The trailing space makes it differ from the installed "1.2", so it is announced.
    EXPECT_TRUE(Start("1.2 "));
    EXPECT_EQ(ReadText(Key::AnnouncedVersion, ""), "1.2 ");
    EXPECT_FALSE(Start("1.2 "));  // announced already, counter 1
}

TEST_F(VersionNoticeTest, FeedTextInCodePage1250IsKeptWhole) {
    // The literal is split because 'a' and 'd' are hex digits and would be taken into the \x
    // escape.
    const std::string title =
        "1.3 \xB3"
        "adniejsza";  // "1.3 ładniejsza"
    EXPECT_TRUE(Start(title));
    EXPECT_EQ(ReadText(Key::AnnouncedVersion, ""),
              "1.3 \xC5\x82"
              "adniejsza");  // UTF-8 on disk
    EXPECT_FALSE(Start(title));
    // Installed versions are compared with the stored UTF-8 form, so this one matches and blocks
    // the notice.
    WriteText(Key::InstalledVersion,
              "1.3 \xC5\x82"
              "adniejsza");
    EXPECT_FALSE(Start(title));
    EXPECT_EQ(ReadNumber(Key::VersionCounter, -1), 2);  // unchanged by the installed version
}
