#include <gtest/gtest.h>

#include <sys/stat.h>

#include <wx/config.h>

#include "app/AppConfig.h"
#include "app/ConfigKeys.h"
#include "platform/SecretStore.h"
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
