// The sample portal of the demonstration and the benchmark stores each text the way a real
// portal serves it: the banner, which the program inlines into its code page 1250 pages,
// and the suggested sources in code page 1250, each feed in the encoding it declares (or,
// without a declaration, in one the program tells by its bytes).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>

#include "feeds/Cp1250.h"
#include "feeds/FeedPatterns.h"
#include "tests/support/Iconv.h"
#include "tests/support/TestHome.h"

namespace fs = std::filesystem;

namespace {

const std::string kSampleFolder = std::string(BROLAVEK_TEST_FIXTURES) + "/../portal/sample";

enum class Stored { Ascii, Utf8, Iso8859_2, Cp1250, Gif };

// Every file of the sample portal and how it is stored.
const std::map<std::string, Stored> kSampleFiles = {
    {"aliasy/banB.jsp", Stored::Cp1250},
    {"aliasy/statsB.jsp", Stored::Ascii},
    {"i/px.gif", Stored::Gif},
    {"obrazki/kanal.gif", Stored::Gif},
    {"pub/exe/kansetup.cnf", Stored::Cp1250},
    {"pub/rss/alert.xml", Stored::Utf8},
    {"pub/rss/brolavek.xml", Stored::Utf8},
    {"pub/rss/news.xml", Stored::Utf8},
    {"pub/rss/sport.xml", Stored::Utf8},
    {"pub/rss/topnews.xml", Stored::Utf8},
    {"pub/rss/topsport.xml", Stored::Utf8},
    {"zrodla/gospodarka.xml", Stored::Cp1250},
    {"zrodla/kultura.xml", Stored::Iso8859_2},
    {"zrodla/swiat.xml", Stored::Utf8},
    {"zrodla/technologia.xml", Stored::Cp1250},
};

const char* IconvName(Stored stored) {
    switch (stored) {
        case Stored::Utf8:
            return "UTF-8";
        case Stored::Iso8859_2:
            return "ISO-8859-2";
        case Stored::Cp1250:
            return "CP1250";
        default:
            return "ASCII";
    }
}

// The characters above ASCII that Polish text in these files may hold: the letters and the
// usual typography. Text read in the wrong encoding shows others ("Ĺ›" for "ś").
bool IsExpectedCharacter(char32_t c) {
    static const std::u32string allowed = U"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ„”“‘’–—…°−·«»€\u00A0";
    return allowed.find(c) != std::u32string::npos;
}

std::u32string Characters(const std::string& utf8) {
    const std::string wide = Iconv(utf8, "UTF-8", "UTF-32LE");
    std::u32string out;
    for (size_t i = 0; i + 4 <= wide.size(); i += 4) {
        out += static_cast<char32_t>(static_cast<unsigned char>(wide[i]) |
                                     static_cast<unsigned char>(wide[i + 1]) << 8 |
                                     static_cast<unsigned char>(wide[i + 2]) << 16 |
                                     static_cast<unsigned char>(wide[i + 3]) << 24);
    }
    return out;
}

TextEncoding AsTextEncoding(Stored stored) {
    return stored == Stored::Iso8859_2 ? TextEncoding::Iso8859_2
           : stored == Stored::Cp1250  ? TextEncoding::Cp1250
                                       : TextEncoding::Utf8;
}

}  // namespace

TEST(SamplePortal, EveryFileIsStoredInTheEncodingItsReaderExpects) {
    std::map<std::string, bool> seen;
    for (const auto& entry : fs::recursive_directory_iterator(kSampleFolder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::string name = fs::relative(entry.path(), kSampleFolder).generic_string();
        const auto known = kSampleFiles.find(name);
        ASSERT_NE(known, kSampleFiles.end()) << name << " has no entry in the table";
        seen[name] = true;
        const Stored stored = known->second;
        const std::string bytes = ReadFileText(entry.path().string());
        if (stored == Stored::Gif) {
            EXPECT_EQ(bytes.compare(0, 6, "GIF89a"), 0) << name;
            continue;
        }
        std::string utf8;
        try {
            utf8 = Iconv(bytes, IconvName(stored), "UTF-8");
        } catch (const std::runtime_error&) {
            ADD_FAILURE() << name << " is not " << IconvName(stored);
            continue;
        }
        for (char32_t c : Characters(utf8)) {
            EXPECT_TRUE(c < 0x80 || IsExpectedCharacter(c))
                << name << " read as " << IconvName(stored) << " holds U+" << std::hex
                << static_cast<uint32_t>(c);
        }
        // A feed declares its encoding, or the program tells it by its bytes.
        if (entry.path().extension() == ".xml") {
            std::string declared;
            const bool hasDeclaration = FindDeclaredEncoding(bytes, declared);
            EXPECT_EQ(FeedTextEncoding(bytes, hasDeclaration, declared).encoding,
                      AsTextEncoding(stored))
                << name;
        }
    }
    EXPECT_EQ(seen.size(), kSampleFiles.size()) << "a file of the table is missing";
}
