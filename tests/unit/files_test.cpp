#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/Files.h"
#include "tests/support/TestHome.h"

namespace fs = std::filesystem;

namespace {

TEST(WriteFileAtomically, AReaderNeverFindsTheFileMissingWhileItIsRewritten) {
    TestHome home;
    const std::string page = home.Path() + "/gora_plik.htm";
    ASSERT_TRUE(WriteFileAtomically(page, "pierwsza"));
    std::atomic<bool> stop{false};
    std::atomic<long> checks{0};
    std::atomic<long> missing{0};
    std::thread reader([&] {
        while (!stop) {
            missing += access(page.c_str(), F_OK) != 0;
            ++checks;
        }
    });
    for (int i = 0; i < 2000; ++i) {
        ASSERT_TRUE(WriteFileAtomically(page, std::string(100 + i % 50, 'a')));
    }
    stop = true;
    reader.join();
    EXPECT_GT(checks, 2000);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(ReadFileText(page), std::string(100 + 1999 % 50, 'a'));
}

TEST(WriteFileAtomically, ReplacesTheContentAndKeepsThePermissions) {
    TestHome home;
    const std::string path = home.Path() + "/plik.txt";
    ASSERT_TRUE(WriteFileAtomically(path, "stara treść, dłuższa niż nowa"));
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(path, std::string("nowa\0bajty", 10)));
    EXPECT_EQ(ReadFileText(path), std::string("nowa\0bajty", 10));
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    // Nothing but the file itself is left in the folder.
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(home.Path())) {
        entries += entry.path().filename() == "plik.txt" ? 1 : 100;
    }
    EXPECT_EQ(entries, 1);
}

TEST(WriteFileAtomically, FailsWithoutAFolderAndLeavesNothing) {
    TestHome home;
    EXPECT_FALSE(WriteFileAtomically(home.Path() + "/brak/plik.txt", "x"));
    EXPECT_FALSE(fs::exists(home.Path() + "/brak"));

    // A folder in the target's place cannot be replaced: it stays, and no temporary file
    // is left beside it.
    const std::string folder = home.Path() + "/folder";
    fs::create_directories(folder + "/w_srodku");
    EXPECT_FALSE(WriteFileAtomically(folder, "nowa"));
    EXPECT_TRUE(fs::is_directory(folder + "/w_srodku"));
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(home.Path())) {
        entries += entry.path().filename() == "folder" ? 1 : 100;
    }
    EXPECT_EQ(entries, 1);
}

}  // namespace
