/*
 * Checks the atomic file replacement routines. WriteFileAtomically replaces whole contents,
 * optionally taking a FileKind and an error out-parameter. ReplacingFile streams bytes that reach
 * the target only on Commit. RemoveLeftoverTemporaryFiles clears what an interrupted run left
 * behind. Every test works inside its own TestHome folder and checks permissions and the absence
 * of stray temporary files as well as content. The second anonymous namespace adds FolderNames and
 * ModeOf for comparing listings and permission bits.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/Files.h"
#include "tests/support/Permissions.h"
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
            // access returns nonzero when the name does not resolve, and the bool adds 0 or 1, so
            // missing counts every poll that found no file at that instant.
            missing += access(page.c_str(), F_OK) != 0;
            ++checks;
        }
    });
    // Lengths cycle through 100 to 149 so consecutive writes differ in size; the last, i = 1999,
    // gives 100 + 1999 % 50 = 149 bytes, which the final read-back expects.
    for (int i = 0; i < 2000; ++i) {
        ASSERT_TRUE(WriteFileAtomically(page, std::string(100 + i % 50, 'a')));
    }
    // The reader loops until stop is set, so stop must come before join or join would block
    // forever.
    stop = true;
    reader.join();
    // Requiring more polls than writes ensures the reader sampled often enough for a zero missing
    // count to carry weight.
    EXPECT_GT(checks, 2000);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(ReadFileText(page), std::string(100 + 1999 % 50, 'a'));
}

TEST(WriteFileAtomically, ReplacesTheContentAndKeepsThePermissions) {
    TestHome home;
    const std::string path = home.Path() + "/plik.txt";
    // The first content is longer than the second, so any old tail surviving the replacement would
    // show in the read-back.
    ASSERT_TRUE(WriteFileAtomically(path, "stara treść, dłuższa niż nowa"));
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    // The length argument keeps the embedded NUL, so the check proves the write is not cut at the
    // first zero byte.
    ASSERT_TRUE(WriteFileAtomically(path, std::string("nowa\0bajty", 10)));
    EXPECT_EQ(ReadFileText(path), std::string("nowa\0bajty", 10));
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    // Nothing but the file itself is left in the folder.
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(home.Path())) {
        // Any other name adds 100, so a single stray temporary file pushes the total far past 1;
        // equality with 1 means the folder holds only the target.
        entries += entry.path().filename() == "plik.txt" ? 1 : 100;
    }
    EXPECT_EQ(entries, 1);
}

TEST(WriteFileAtomically, FailsWithoutAFolderAndLeavesNothing) {
    TestHome home;
    EXPECT_FALSE(WriteFileAtomically(home.Path() + "/brak/plik.txt", "x"));
    // The missing parent is not created as a side effect of the failed write.
    EXPECT_FALSE(fs::exists(home.Path() + "/brak"));

    // A folder in the target's place cannot be replaced: it stays, and no temporary file
    // is left beside it.
    const std::string folder = home.Path() + "/folder";
    fs::create_directories(folder + "/w_srodku");
    // The target name is a non-empty directory, so replacement must fail and the directory keeps
    // its contents.
    EXPECT_FALSE(WriteFileAtomically(folder, "nowa"));
    EXPECT_TRUE(fs::is_directory(folder + "/w_srodku"));
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(home.Path())) {
        entries += entry.path().filename() == "folder" ? 1 : 100;
    }
    EXPECT_EQ(entries, 1);
}

}  // namespace

namespace {

// The names in a folder, sorted.
std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Keeps the setuid, setgid and sticky bits too (07777); the struct is zero-initialised and stat's
// result is ignored, so a missing path yields 0.
mode_t ModeOf(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

TEST(ReplacingFile, LeavesATargetThatMayNotBeWrittenAsItIs) {
    TestHome home;
    const std::string path = home.Path() + "/tylko-do-odczytu.conf";
    WriteFileText(path, "stara treść\n");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    PermissionsApply permissions;
    // Both kinds must fail the same way on a 0444 target: EACCES through the out-parameter, old
    // text and mode untouched.
    for (const FileKind kind : {FileKind::Ordinary, FileKind::Private}) {
        int error = 0;
        EXPECT_FALSE(WriteFileAtomically(path, "nowa", kind, &error));
        EXPECT_EQ(error, EACCES);
        EXPECT_EQ(ReadFileText(path), "stara treść\n");
        EXPECT_EQ(ModeOf(path), 0444u);
    }
    EXPECT_EQ(FolderNames(home.Path()), std::vector<std::string>{"tylko-do-odczytu.conf"});
}

TEST(ReplacingFile, PrivateFilesAreTheOwnersAloneWhateverTheyReplace) {
    TestHome home;
    const std::string path = home.Path() + "/ustawienia.conf";
    // umask(0) makes created modes visible unmasked; with a common 022 mask the ordinary file
    // would read 0644 instead of 0666. The old mask is restored right after the last write.
    const mode_t umaskBefore = umask(0);
    WriteFileText(path, "stara");
    ASSERT_EQ(chmod(path.c_str(), 0664), 0);
    EXPECT_TRUE(WriteFileAtomically(path, "nowa", FileKind::Private));
    const mode_t replaced = ModeOf(path);
    EXPECT_TRUE(WriteFileAtomically(home.Path() + "/nowy.key", "k", FileKind::Private));
    const mode_t created = ModeOf(home.Path() + "/nowy.key");
    EXPECT_TRUE(WriteFileAtomically(home.Path() + "/strona.htm", "s"));
    const mode_t ordinary = ModeOf(home.Path() + "/strona.htm");
    umask(umaskBefore);
    // Private yields 0600 both when replacing a 0664 file and when creating a new one.
    EXPECT_EQ(replaced, 0600u);
    EXPECT_EQ(created, 0600u);
    EXPECT_EQ(ordinary, 0666u);
    EXPECT_EQ(ReadFileText(path), "nowa");
}

TEST(ReplacingFile, StreamsIntoATemporaryFileThatOnlyCommitPutsInPlace) {
    TestHome home;
    const std::string path = home.Path() + "/kanal.xml";
    WriteFileText(path, "stary kanał");
    {
        ReplacingFile file(path);
        ASSERT_TRUE(file.IsOpen());
        ASSERT_TRUE(file.Write("nowy ", 5));
        ASSERT_TRUE(file.Write("kanał", 6));
        // Until the commit the target is the old file, and the new bytes are beside it.
        EXPECT_EQ(ReadFileText(path), "stary kanał");
        const std::vector<std::string> names = FolderNames(home.Path());
        ASSERT_EQ(names.size(), 2u);
        // The listing is sorted and "kanal.xml" is a prefix of the temporary name, so the target
        // sorts first and the temporary file is names[1].
        EXPECT_TRUE(IsTemporaryFileName(names[1])) << names[1];
        // rfind with position 0 is a starts-with test: the temporary name begins with the target
        // name and a dot.
        EXPECT_EQ(names[1].rfind("kanal.xml.", 0), 0u) << names[1];
    }
    // Not committed: nothing changed and nothing left.
    EXPECT_EQ(ReadFileText(path), "stary kanał");
    // The ReplacingFile left scope without Commit, which removed its temporary file and kept the
    // target.
    EXPECT_EQ(FolderNames(home.Path()), std::vector<std::string>{"kanal.xml"});

    ReplacingFile file(path);
    ASSERT_TRUE(file.Write("nowy", 4));
    EXPECT_TRUE(file.Commit());
    EXPECT_EQ(ReadFileText(path), "nowy");
    EXPECT_EQ(FolderNames(home.Path()), std::vector<std::string>{"kanal.xml"});
}

TEST(ReplacingFile, LeftoversOfAKilledRunAreRemovedAndNothingElse) {
    TestHome home;
    const std::string folder = home.Path() + "/pliki";
    // A directory carrying the temporary suffix must survive, since only files are leftovers.
    fs::create_directories(folder + "/katalog.brolavek-tmp");
    const char* const leftovers[] = {"gora_plik.htm.4242-0.brolavek-tmp",
                                     "Brolavek.conf.17-3.brolavek-tmp"};
    // Near misses: names that end differently, lack the leading target-and-number parts or put the
    // suffix mid-name.
    const char* const others[] = {"gora_plik.htm", "kanal.xml.tmp", "brolavek-tmp",
                                  "notatka.brolavek-tmp.txt", "x.brolavek-tmp~"};
    for (const char* name : leftovers) {
        WriteFileText(folder + "/" + name, "resztka");
    }
    for (const char* name : others) {
        WriteFileText(folder + "/" + name, "cudze");
    }
    // Returns how many files it removed, here the two leftovers; a missing folder gives 0 rather
    // than an error.
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(folder), 2);
    std::vector<std::string> kept(std::begin(others), std::end(others));
    kept.push_back("katalog.brolavek-tmp");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(FolderNames(folder), kept);
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(home.Path() + "/brak"), 0);
}

}  // namespace
