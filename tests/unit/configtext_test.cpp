/*
 * Checks ConfigText, which keeps a settings text as its raw bytes, against what wxFileConfig reads
 * from the same text. StoreReading flattens a wxFileConfig reading into "group/name=value" lines.
 * It walks each group's entries first and then its subgroups, depth first. The tests check several
 * things: which lines are reported unreadable, that Bytes gives the input back unchanged, and that
 * ReadableText reads as the store reads it. They also check that EntryNames folds letter case as
 * the store does, that each edit rewrites only its own lines, and that NormalGroupPath resolves
 * paths. A seeded random test also counts toolkit asserts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <functional>
#include <random>

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "app/ConfigText.h"

namespace {

// What the store itself reads from the text, as "group/name=value" lines.
std::string StoreReading(const std::string& text) {
    wxMemoryInputStream stream(text.data(), text.size());
    // wxLogNull silences wx logging only while it is in scope.
    wxLogNull quiet;  // its remarks on repeated keys
    wxFileConfig store(stream, wxConvUTF8);
    std::string reading;
    // The lambda takes itself as a parameter because a lambda cannot name itself to recurse.
    const auto readGroup = [&](const auto& self, const wxString& group) -> void {
        store.SetPath(group);
        wxString name;
        long index = 0;
        // The same index serves as the cursor for both the entry walk and the group walk below.
        for (bool more = store.GetFirstEntry(name, index); more;
             more = store.GetNextEntry(name, index)) {
            reading += (group + "/" + name + "=" + store.Read(name, "") + "\n").utf8_string();
        }
        // Subgroup paths are gathered before recursing, because the recursive SetPath moves the
        // current path that GetNextGroup walks.
        std::vector<wxString> groups;
        for (bool more = store.GetFirstGroup(name, index); more;
             more = store.GetNextGroup(name, index)) {
            groups.push_back(group + "/" + name);
        }
        for (const wxString& child : groups) {
            self(self, child);
        }
    };
    // Starting from the root "" makes root entries read as "/name" and child groups as "/a",
    // "/a/b".
    readGroup(readGroup, "");
    return reading;
}

TEST(ConfigText, TellsTheLinesItCannotReadAndKeepsTheirBytes) {
    struct Row {
        std::string line;
        bool readable;
    } rows[] = {
        {"klucz=wartość", true},
        {"  klucz  =  z odstępami  ", true},
        {"; komentarz", true},
        {"# komentarz", true},
        {"", true},
        {"[grupa]", true},
        {"[grupa] ; z uwagą", true},
        {"okno\\ główne=1", true},
        {"klucz=\"w cudzysłowie\"", true},
        {"koniec=windows\r", true},
        {"[bez nawiasu", false},
        {"bez znaku równości", false},
        {"=bez nazwy", false},
        {"!chroniony=1", false},
        {std::string("zero\0bajt=1", 11), false},
        {"\x01sterujący=1", false},
        {"\xc5\x7a=nie utf-8", false},
        {"\xff\xfe\xfd", false},
    };
    std::string text;
    std::vector<size_t> unreadable;
    for (size_t i = 0; i < std::size(rows); ++i) {
        text += rows[i].line + "\n";
        if (!rows[i].readable) {
            // Unreadable lines are reported by 1-based line number, so the row at index i is line
            // i + 1.
            unreadable.push_back(i + 1);
        }
    }
    const ConfigText config(text);
    EXPECT_EQ(config.UnreadableLines(), unreadable);
    // Bytes keeps every line, unreadable ones included, byte for byte.
    EXPECT_EQ(config.Bytes(), text);
    // What can be read is what the store reads; the rest is left out.
    const std::string readable = config.ReadableText();
    EXPECT_EQ(readable.find("bez znaku"), std::string::npos);
    EXPECT_EQ(readable.find('\r'), std::string::npos);
    // The two root "klucz" lines read as one entry, with the later value and its trailing spaces.
    // The escaped space and the quotes are undone by the store.
    EXPECT_EQ(StoreReading(readable),
              "/klucz=z odstępami  \n"
              "/grupa/klucz=w cudzysłowie\n"
              "/grupa/koniec=windows\n"
              "/grupa/okno główne=1\n");
}

TEST(ConfigText, NamesAreReadAsTheStoreReadsThem) {
    const ConfigText config(
        "[BROLAVEKRSS]\n7 = http://a/\n  8=http://b/\n\t9\t=http://c/\n"
        "7=http://powtórka/\nnie tak\n[inna]\n10=x\n[brolavekrss]\n-11=http://d/\n");
    // Spaces and tabs around names are trimmed, and the second "7" counts once. "nie tak" is
    // skipped, and the lower-case header continues the same group, so "-11" joins it.
    EXPECT_EQ(config.EntryNames("BROLAVEKRSS"), (std::vector<std::string>{"7", "8", "9", "-11"}));
    // A group is found with or without its leading slash, and a group that is absent gives no
    // names.
    EXPECT_EQ(config.EntryNames("/inna"), std::vector<std::string>{"10"});
    EXPECT_TRUE(config.EntryNames("brak").empty());
}

// A name given again, in any letter case, is the entry named first: the store reads one.
TEST(ConfigText, ANameGivenAgainInAnyLetterCaseIsOneEntry) {
    // Two thousand lower-case names are followed by the same names in upper case in reverse order.
    // A second, lower-case header then adds one duplicate and one new name, "kanal2000".
    std::string many = "[BROLAVEKRSS]\n";
    std::vector<std::string> firsts;
    for (int i = 0; i < 2000; ++i) {
        many += "kanal" + std::to_string(i) + "=http://a/\n";
        firsts.push_back("kanal" + std::to_string(i));
    }
    for (int i = 1999; i >= 0; --i) {
        many += "KANAL" + std::to_string(i) + "=http://b/\n";
    }
    many += "[inna]\nkanal2000=x\n[brolavekrss]\nKanal7=http://c/\nkanal2000=http://d/\n";
    firsts.push_back("kanal2000");
    struct Row {
        const char* what;
        std::string text, group;
        std::vector<std::string> names;
    } rows[] = {
        {"letter case", "a=1\nA=2\nb=3\nB=4\na=5\n", "", {"a", "b"}},
        {"the group's own letter case and a header given again",
         "[G]\nx=1\n[h]\ny=1\n[g]\nX=2\nz=3\n[H]\nx=4\n",
         "/g",
         {"x", "z"}},
        {"escaped names", "[g]\na\\ b=1\nA\\ B=2\na\\=b=3\n", "g", {"a b", "a=b"}},
        {"thousands of names, each given again", many, "/BROLAVEKRSS", firsts},
    };
    for (const Row& row : rows) {
        // In each row a name keeps its first spelling and the order in which it first appears.
        EXPECT_EQ(ConfigText(row.text).EntryNames(row.group), row.names) << row.what;
    }
}

// Letters beyond ASCII are the same name in another case where the store takes them so: in
// a UTF-8 locale, as a desktop runs the program, not in the "C" locale.
TEST(ConfigText, NamesBeyondAsciiAreOneEntryWhereTheStoreTakesThemAsOne) {
    const std::string text = "[g]\nŻółw=1\nŻÓŁW=2\nżółw=3\nzolw=4\nĄ=5\ną=6\n";
    // setlocale's result is copied because a later setlocale call may overwrite the string it
    // points to.
    const std::string before = setlocale(LC_CTYPE, nullptr);
    struct Row {
        const char* locale;
        std::vector<std::string> names;
    } rows[] = {
        {"C", {"Żółw", "ŻÓŁW", "żółw", "zolw", "Ą", "ą"}},
        {"C.UTF-8", {"Żółw", "zolw", "Ą"}},
    };
    for (const Row& row : rows) {
        // A locale missing from the system counts as a failure, not a skip.
        if (setlocale(LC_CTYPE, row.locale) == nullptr) {
            ADD_FAILURE() << "no locale " << row.locale;
            continue;
        }
        std::vector<std::string> names = ConfigText(text).EntryNames("/g");
        EXPECT_EQ(names, row.names) << row.locale;
        // The store reads an entry for each of them, and no other.
        const std::string reading = StoreReading(ConfigText(text).ReadableText());
        // One reading line per name shows that ReadableText leaves exactly one line for each entry
        // the store reads.
        EXPECT_EQ(std::count(reading.begin(), reading.end(), '\n'), static_cast<long>(names.size()))
            << reading;
    }
    // Restoring the saved locale keeps the change from leaking into later tests.
    setlocale(LC_CTYPE, before.c_str());
}

TEST(ConfigText, ChangesTouchTheirOwnLinesOnly) {
    const std::string garbage = "\xff\xfe binarne\x01\n";
    // The starting text mixes CRLF lines, an unreadable line, a nested group and the channel
    // group.
    const std::string before = "# od instalatora\r\nwersja=1.0\n" + garbage +
                               "[brolavekOkno]\r\npos.x = 5\n[obca]\nx=1\n[obca/pod]\ny=2\n"
                               "[BROLAVEKRSS]\n1=http://a/\n";
    struct Row {
        const char* what;
        std::function<void(ConfigText&)> change;
        std::string after;
    } rows[] = {
        {"a new value in place, the rest byte for byte",
         [](ConfigText& c) { c.SetEntry("/brolavekOkno", "pos.x", "17"); },
         "# od instalatora\r\nwersja=1.0\n" + garbage +
             "[brolavekOkno]\r\npos.x=17\n[obca]\nx=1\n[obca/pod]\ny=2\n"
             "[BROLAVEKRSS]\n1=http://a/\n"},
        {"letter case as the store takes it",
         [](ConfigText& c) { c.SetEntry("", "WERSJA", "2.0"); },
         "# od instalatora\r\nWERSJA=2.0\n" + garbage +
             "[brolavekOkno]\r\npos.x = 5\n[obca]\nx=1\n[obca/pod]\ny=2\n"
             "[BROLAVEKRSS]\n1=http://a/\n"},
        {"new entries after their group's last, new groups at the end",
         [](ConfigText& c) {
             c.SetEntry("", "autostart", "1");
             // A value with a leading space is written quoted, so the store keeps the space.
             c.SetEntry("/obca", "z", " spacja");
             c.SetEntry("/nowa", "k", "v");
         },
         "# od instalatora\r\nwersja=1.0\nautostart=1\n" + garbage +
             "[brolavekOkno]\r\npos.x = 5\n[obca]\nx=1\nz=\" spacja\"\n"
             "[obca/pod]\ny=2\n[BROLAVEKRSS]\n1=http://a/\n[nowa]\nk=v\n"},
        {"a group goes with its subgroups, unreadable lines stay",
         [](ConfigText& c) {
             c.DeleteGroup("/obca");
             // With the last argument true, a group left empty goes too. Here the root group is
             // not removed, and its comment line stays.
             c.DeleteEntry("", "wersja", true);
         },
         "# od instalatora\r\n" + garbage +
             "[brolavekOkno]\r\npos.x = 5\n[BROLAVEKRSS]\n1=http://a/\n"},
        {"the channel group saved anew",
         [](ConfigText& c) {
             // This is the save sequence: clear the temporary group, fill it, drop the old group,
             // then rename. Entries keep the order they were set in.
             c.DeleteGroup("/BROLAVEKRSS_tmp");
             c.SetEntry("/BROLAVEKRSS_tmp", "2", "http://b/");
             c.SetEntry("/BROLAVEKRSS_tmp", "1", "http://a/");
             c.DeleteGroup("/BROLAVEKRSS");
             c.RenameGroup("/BROLAVEKRSS_tmp", "/BROLAVEKRSS");
         },
         "# od instalatora\r\nwersja=1.0\n" + garbage +
             "[brolavekOkno]\r\npos.x = 5\n[obca]\nx=1\n[obca/pod]\ny=2\n"
             "[BROLAVEKRSS]\n2=http://b/\n1=http://a/\n"},
        {"the last entry of a group takes the group along",
         [](ConfigText& c) {
             c.DeleteEntry("/obca/pod", "y", true);
             c.DeleteEntry("/obca", "x", true);
             // With false, the emptied group keeps its header line.
             c.DeleteEntry("/BROLAVEKRSS", "1", false);
         },
         "# od instalatora\r\nwersja=1.0\n" + garbage +
             "[brolavekOkno]\r\npos.x = 5\n[BROLAVEKRSS]\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row edits a fresh copy of the same text.
        ConfigText config(before);
        row.change(config);
        EXPECT_EQ(config.Bytes(), row.after);
    }
}

TEST(ConfigText, AFileWithoutItsLastLineBreakKeepsIt) {
    ConfigText config("a=1\nb=2");
    EXPECT_EQ(config.Bytes(), "a=1\nb=2");
    config.SetEntry("", "a", "3");
    // An edit in place keeps the missing final line break.
    EXPECT_EQ(config.Bytes(), "a=3\nb=2");
    config.SetEntry("/g", "c", "4");
    // Appending a group first ends the last line, then adds the header and the entry, each with a
    // break.
    EXPECT_EQ(config.Bytes(), "a=3\nb=2\n[g]\nc=4\n");
    EXPECT_EQ(ConfigText("").Bytes(), "");
}

TEST(ConfigText, GroupPathsAreMadeAbsolute) {
    struct Row {
        const char* path;
        const char* normal;
    } rows[] = {{"", ""},         {"/", ""},          {"a", "/a"},       {"/a/b/", "/a/b"},
                {"a//b", "/a/b"}, {"/a/./b", "/a/b"}, {"/a/../b", "/b"}, {"/..", ""}};
    for (const Row& row : rows) {
        EXPECT_EQ(NormalGroupPath(row.path), row.normal) << row.path;
    }
}

}  // namespace

namespace {

// Asserts of the toolkit while it lives, counted instead of shown: a window program would
// show each in an English box.
class CountedAsserts {
  public:
    // The handler replaces the previous one for this object's lifetime and is put back in the
    // destructor. The count is static because the handler is a plain function with no object to
    // hold it.
    CountedAsserts() { previous = wxSetAssertHandler(&CountedAsserts::Count); }
    ~CountedAsserts() { wxSetAssertHandler(previous); }
    static inline int count = 0;

  private:
    static void Count(const wxString&, int, const wxString&, const wxString&, const wxString&) {
        ++count;
    }
    wxAssertHandler_t previous;
};

// A file of lines drawn from the shapes that hand edits and damage give.
std::string RandomFile(std::mt19937& random) {
    static const char* const shapes[] = {
        "[a]",
        "[A]",
        "[a/b]",
        "[]",
        "[/]",
        "[a/../b]",
        "[a",
        "[b] x",
        "k=1",
        "K = 2",
        "  k=3",
        "a/b=4",
        "=5",
        "!k=6",
        "k",
        "k 7",
        "x=\"\"",
        "x=\"a",
        "x=a\\",
        "\\=8",
        "# c",
        "; c",
        "",
        "\t",
        "\xff\xfe",
        "\x01k=1",
        "k=\r",
        "[a]\r",
        "[\\]]=9",
        "\\[x]=10",
        "\xc5\x82=ł",
        "[ą/ę]",
        "BROLAVEKRSS=11",
        "[BROLAVEKRSS]",
    };
    std::uniform_int_distribution<size_t> shape(0, std::size(shapes) - 1);
    std::uniform_int_distribution<int> length(0, 30);
    std::string text;
    // Files run from 0 to 30 lines, so an empty file is among them.
    for (int line = length(random); line > 0; --line) {
        text += std::string(shapes[shape(random)]) + "\n";
    }
    return text;
}

TEST(ConfigText, AnyFileIsReadWithoutTrippingTheStoreAndChangesReadBack) {
    // The fixed seed makes every run draw the same files.
    std::mt19937 random(15);
    CountedAsserts asserts;
    // The group deleted is "/b"; the entry goes elsewhere.
    const char* const groups[] = {"", "/a", "/a/b", "/]", "/BROLAVEKRSS", "/nowa"};
    std::uniform_int_distribution<size_t> group(0, std::size(groups) - 1);
    for (int round = 0; round < 2000; ++round) {
        const std::string text = RandomFile(random);
        ConfigText config(text);
        // ASSERT stops at the first file that does not round-trip, so later rounds do not pile up
        // failures.
        ASSERT_EQ(config.Bytes(), text);
        // None of these groups is "/b" or lies under it, so the deletion below never takes the new
        // entry.
        const std::string g = groups[group(random)];
        config.SetEntry(g, "k", "nowa " + std::to_string(round));
        config.DeleteGroup("/b");
        // The edited bytes are read again by a fresh ConfigText. Only its readable part goes to
        // the store, as the program would pass it.
        const std::string readable = ConfigText(config.Bytes()).ReadableText();
        wxMemoryInputStream stream(readable.data(), readable.size());
        wxLogNull quiet;
        wxFileConfig store(stream, wxConvUTF8);
        EXPECT_FALSE(store.HasGroup("/b")) << text;
        // For the root group g is "", so the key is "/k".
        EXPECT_EQ(store.Read(wxString::FromUTF8(g + "/k"), "?"), "nowa " + std::to_string(round))
            << text;
    }
    // The toolkit raised no assert in any of the 2000 rounds.
    EXPECT_EQ(CountedAsserts::count, 0);
}

}  // namespace
