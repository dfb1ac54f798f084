/*
 * Checks how ReadSuggestedSources turns a code page 1250 file of bracketed groups into titled
 * groups with their sources, and how it copes with bad counts, absent entries and a missing file.
 * Each test writes its file as a literal through SuggestedSourcesTest::Read, which stores the text
 * as kansetup.cnf in a test home and reads it back. ErrorCollector catches the error records
 * logged while it lives, so a test can assert that nothing was reported. Its destructor puts back
 * the target it replaced, so nested collectors must end in reverse order.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <wx/log.h>

#include "app/KeptFiles.h"
#include "app/SuggestedSources.h"
#include "tests/support/TestHome.h"

namespace {

// Collects the errors logged while it lives.
class ErrorCollector : public wxLog {
  public:
    // SetActiveTarget returns the target it replaces; it is kept so the destructor can restore it.
    ErrorCollector() { previous = wxLog::SetActiveTarget(this); }
    ~ErrorCollector() override { wxLog::SetActiveTarget(previous); }
    std::vector<wxString> errors;

  protected:
    // Only error-level records are kept; warnings and lesser messages are dropped and never fail a
    // test.
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override {
        if (level == wxLOG_Error) {
            errors.push_back(message);
        }
    }

  private:
    wxLog* previous;
};

class SuggestedSourcesTest : public testing::Test {
  protected:
    // Every call writes the same path, so a second call in one test replaces the first file.
    std::vector<OfferedGroup> Read(const std::string& text) {
        const std::string path = home.Path() + "/kansetup.cnf";
        WriteFileText(path, text);
        return ReadSuggestedSources(path);
    }
    // Titles alone, so that the order of the groups can be checked in one assertion.
    std::vector<wxString> Titles(const std::vector<OfferedGroup>& groups) {
        std::vector<wxString> titles;
        for (const OfferedGroup& group : groups) {
            titles.push_back(group.title);
        }
        return titles;
    }
    TestHome home;
};

// "Wiadomości" and "Łódź" in code page 1250.
const std::string kNewsCp1250 =
    "Wiadomo\x9c"
    "ci";
// The literals are split because a hex escape takes every hex digit that follows: "\xf3d" would be
// read as one escape, not as ó then d.
const std::string kLodzCp1250 =
    "\xa3\xf3"
    "d\x9f";

// The order follows the section names, not the titles: [A] comes first even though its title
// "Wiadomości" sorts after "Grupa b".
TEST_F(SuggestedSourcesTest, GroupsComeInCaseInsensitiveOrderWithTheirSourcesInColumns) {
    const auto groups = Read(
        "[b]\nNAZWA=Grupa b\nILE=1\n[b/K1]\nKANAL=Jeden\nURL=http://b.example/1.xml\n"
        "[A]\nNAZWA=" +
        kNewsCp1250 +
        "\nILE=5\n"
        "[A/K1]\nKANAL=" +
        kLodzCp1250 +
        "\nURL=http://a.example/1.xml\n"
        "[A/K2]\nKANAL=Dwa\nURL=http://a.example/2.xml\n"
        "[A/K3]\nKANAL=Trzy\nURL=http://a.example/3.xml\n"
        "[A/K4]\nKANAL=Cztery\nURL=http://a.example/4.xml\n"
        "[A/K5]\nKANAL=Pi\xea\xe6\nURL=http://a.example/5.xml\n"
        "[c]\nNAZWA=Grupa c\nILE=0\n");
    ASSERT_EQ(Titles(groups),
              (std::vector<wxString>{wxString::FromUTF8("Wiadomości"), "Grupa b", "Grupa c"}));

    const OfferedGroup& a = groups[0];
    ASSERT_EQ(a.sources.size(), 5u);
    // Five sources give two in column 0 and three in column 1, and group b's single source lands
    // in column 1. Both fit the first half, rounded down, going to column 0: 5/2 = 2 and 1/2 = 0.
    const int columns[] = {0, 0, 1, 1, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(a.sources[i].url, wxString::Format("http://a.example/%d.xml", i + 1));
        EXPECT_EQ(a.sources[i].column, columns[i]) << i;
    }
    // Labels are decoded from code page 1250 into Unicode strings.
    EXPECT_EQ(a.sources[0].label, wxString::FromUTF8("Łódź"));
    EXPECT_EQ(a.sources[4].label, wxString::FromUTF8("Pięć"));

    const OfferedGroup& b = groups[1];
    ASSERT_EQ(b.sources.size(), 1u);
    EXPECT_EQ(b.sources[0].column, 1);
    EXPECT_EQ(b.sources[0].label, "Jeden");

    EXPECT_TRUE(groups[2].sources.empty());
}

// A missing ILE, the word "dwa", -3 and the trailing "x" in "2x" all give no sources. The group
// still keeps its place, even when [g1/K1] or [g2/K1] exists.
TEST_F(SuggestedSourcesTest, CountsThatAreMissingOrNoNumberGiveATitleAlone) {
    const auto groups = Read(
        "[g1]\nNAZWA=Bez liczby\n[g1/K1]\nKANAL=x\nURL=http://x.example/\n"
        "[g2]\nNAZWA=Nie liczba\nILE=dwa\n[g2/K1]\nKANAL=x\nURL=http://x.example/\n"
        "[g3]\nNAZWA=Ujemna\nILE=-3\n"
        "[g4]\nNAZWA=Z ogonem\nILE=2x\n");
    ASSERT_EQ(groups.size(), 4u);
    for (const OfferedGroup& group : groups) {
        EXPECT_TRUE(group.sources.empty()) << group.title;
    }
}

// An empty or absent NAZWA drops the whole group with its sources; the groups that follow are
// unaffected.
TEST_F(SuggestedSourcesTest, AGroupWithoutATitleGivesNothing) {
    const auto groups = Read(
        "[pusta]\nNAZWA=\nILE=1\n[pusta/K1]\nKANAL=x\nURL=http://x.example/\n"
        "[brak]\nILE=1\n[brak/K1]\nKANAL=y\nURL=http://y.example/\n"
        "[jest]\nNAZWA=Jest\nILE=1\n[jest/K1]\nKANAL=z\nURL=http://z.example/\n");
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].title, "Jest");
    EXPECT_EQ(groups[0].sources[0].url, "http://z.example/");
}

// Sources K1 to K3 are made from ILE alone. A missing section or key gives empty strings, so the
// list still holds three entries.
TEST_F(SuggestedSourcesTest, MissingSourceEntriesGiveEmptyLabelsAndUrls) {
    const auto groups = Read("[g]\nNAZWA=G\nILE=3\n[g/K2]\nKANAL=Drugi\n[g/K3]\nurl=http://3/\n");
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].sources.size(), 3u);
    EXPECT_EQ(groups[0].sources[0].label, "");
    EXPECT_EQ(groups[0].sources[0].url, "");
    EXPECT_EQ(groups[0].sources[1].label, "Drugi");
    EXPECT_EQ(groups[0].sources[1].url, "");
    // Key names are compared without regard to case.
    EXPECT_EQ(groups[0].sources[2].url, "http://3/");
}

// A count near the largest int is clamped to MAX_OFFERED_PER_GROUP. Only K1 exists, so the other
// entries come out empty.
TEST_F(SuggestedSourcesTest, ACountFromTheFileIsBounded) {
    const auto groups = Read("[g]\nNAZWA=G\nILE=2147483647\n[g/K1]\nKANAL=x\nURL=http://x/\n");
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].sources.size(), static_cast<size_t>(MAX_OFFERED_PER_GROUP));
    EXPECT_EQ(groups[0].sources[0].url, "http://x/");
}

TEST_F(SuggestedSourcesTest, TextIsTakenAsWrittenWithoutTheEnvironment) {
    // The variable is set before reading, so any expansion of $ names would show up as "tajne" in
    // the results.
    setenv("BROLAVEK_SECRET_TEST", "tajne", 1);
    const auto groups = Read(
        "[g]\nNAZWA=$BROLAVEK_SECRET_TEST\nILE=1\n"
        "[g/K1]\nKANAL=a\x81z\nURL=http://x.example/?q=$BROLAVEK_SECRET_TEST&r=${HOME}\n");
    unsetenv("BROLAVEK_SECRET_TEST");
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].title, "$BROLAVEK_SECRET_TEST");
    ASSERT_EQ(groups[0].sources.size(), 1u);
    EXPECT_EQ(groups[0].sources[0].url, "http://x.example/?q=$BROLAVEK_SECRET_TEST&r=${HOME}");
    // A byte that code page 1250 does not define spoils only itself.
    EXPECT_EQ(groups[0].sources[0].label, "a?z");
}

// The file is the program's own download: one that is missing (the download failed, or a
// cleaning tool took it) is no fault of the user's and is told nothing, least of all in the
// toolkit's English. A content kept from the download is written there again.
TEST_F(SuggestedSourcesTest, AMissingFileIsToldNothingAndComesBackFromMemory) {
    // The folder "brak" does not exist, so both the file and its directory are missing.
    ErrorCollector log;
    const std::string path = home.Path() + "/brak/kansetup.cnf";
    EXPECT_TRUE(ReadSuggestedSources(path).empty());
    EXPECT_TRUE(log.errors.empty()) << log.errors[0];

    const std::string kept = home.Path() + "/kansetup.cnf";
    WriteFileText(kept, "[Sport]\nNAZWA=Sport\nILE=1\n[Sport/K1]\nKANAL=Pi\xB3ka\nURL=http://p/\n");
    // The content is kept in memory before the file is removed, and this is the only way the later
    // read can recover it.
    KeepFileContent(kept);
    std::remove(kept.c_str());
    const std::vector<OfferedGroup> groups = ReadSuggestedSources(kept);
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].sources.size(), 1u);
    EXPECT_EQ(groups[0].sources[0].label, wxString::FromUTF8("Piłka"));
    EXPECT_NE(ReadFileText(kept).find("NAZWA=Sport"), std::string::npos);
    EXPECT_TRUE(log.errors.empty()) << log.errors[0];
    // Clears what was kept, so reads of this path in other tests cannot be answered from memory.
    ForgetKeptFiles();
}

}  // namespace
