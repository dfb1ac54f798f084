#include <gtest/gtest.h>

#include <iconv.h>

#include <random>

#include "feeds/Cp1250.h"
#include "tests/support/Iconv.h"

// The byte that each Polish letter must have, from UTF-8 and from ISO-8859-2 alike.
TEST(ToCp1250, PolishLettersGetTheirCodePageBytesFromEitherEncoding) {
    struct Letter {
        const char* utf8;
        unsigned char cp1250;
    } letters[] = {
        {"ą", 0xB9}, {"ć", 0xE6}, {"ę", 0xEA}, {"ł", 0xB3}, {"ń", 0xF1}, {"ó", 0xF3},
        {"ś", 0x9C}, {"ź", 0x9F}, {"ż", 0xBF}, {"Ą", 0xA5}, {"Ć", 0xC6}, {"Ę", 0xCA},
        {"Ł", 0xA3}, {"Ń", 0xD1}, {"Ó", 0xD3}, {"Ś", 0x8C}, {"Ź", 0x8F}, {"Ż", 0xAF},
    };
    for (const Letter& letter : letters) {
        const std::string expected(1, static_cast<char>(letter.cp1250));
        EXPECT_EQ(ToCp1250(letter.utf8, TextEncoding::Utf8), expected) << letter.utf8;
        EXPECT_EQ(ToCp1250(Iconv(letter.utf8, "UTF-8", "ISO-8859-2"), TextEncoding::Iso8859_2),
                  expected)
            << letter.utf8;
    }
    // The same word comes out the same from both encodings.
    const std::string word = "Żółć, źdźbło; Łąka Ślęży";
    EXPECT_EQ(ToCp1250(word, TextEncoding::Utf8), Cp1250(word));
    EXPECT_EQ(ToCp1250(Iconv(word, "UTF-8", "ISO-8859-2"), TextEncoding::Iso8859_2), Cp1250(word));
}

TEST(ToCp1250, CodePageInputPassesUnchanged) {
    std::string every;
    for (int byte = 0; byte < 256; ++byte) {
        every += static_cast<char>(byte);
    }
    EXPECT_EQ(ToCp1250(every, TextEncoding::Cp1250), every);
}

TEST(ToCp1250, PunctuationAndCharactersTheCodePageLacks) {
    struct Case {
        std::string utf8, cp1250;
    } cases[] = {
        {"„cytat” – tak — nie…",
         "\x84"
         "cytat\x94 \x96 tak \x97 nie\x85"},
        {"5 €", "5 \x80"},
        {"El Niño", "El Ni&#241;o"},
        {"α→ω", "&#945;&#8594;&#969;"},
        {"ok 😀!", "ok &#128512;!"},
        {"ASCII <a href=\"x\">\\</a>\n", "ASCII <a href=\"x\">\\</a>\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToCp1250(c.utf8, TextEncoding::Utf8), c.cp1250) << c.utf8;
    }
}

// ISO-8859-2 has C1 controls where code page 1250 has letters: they are kept as references.
TEST(ToCp1250, IsoControlBytesBecomeReferences) {
    EXPECT_EQ(ToCp1250("a\x80z\x9F", TextEncoding::Iso8859_2), "a&#128;z&#159;");
}

// A byte that is not part of well-formed UTF-8 is read as ISO-8859-2.
TEST(ToCp1250, MalformedUtf8BytesAreReadAsIso) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"\xB1x", "\xB9x"},                              // ISO ą alone
        {"\xC4", "\xC4"},                                // cut short at the end: Ä
        {"\xC0\x80", "\xC0&#128;"},                      // overlong NUL
        {"\xED\xA0\x80", "\xED\xA0&#128;"},              // surrogate
        {"\xF4\x90\x80\x80", "\xF4&#144;&#128;&#128;"},  // above U+10FFFF
        {"\xC5\xBC\xB6", "\xBF\x9C"},                    // UTF-8 ż then ISO ś
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToCp1250(c.in, TextEncoding::Utf8), c.out) << testing::PrintToString(c.in);
    }
}

// Random text of characters from many scripts: the result is iconv's, character by character.
TEST(ToCp1250, AgreesWithIconvOnRandomText) {
    const std::u32string pool =
        U"aZ09 <>&\\\"'\nąćęłńóśźżĄĆĘŁŃÓŚŹŻ„”“‘’–—…€™§°±×÷äöüÄÖÜßéÉíÍýÝčďěňřšťůžČĎĚŇŘŠŤŮŽ"
        U"ñçàèùâêîôûÿαβγЖжЯя中文😀\u00A0\u00AD\u0080\u009F\u2022\u02C7\u02D8";
    iconv_t toCp1250 = iconv_open("CP1250", "UTF-32LE");
    iconv_t toUtf8 = iconv_open("UTF-8", "UTF-32LE");
    ASSERT_NE(toCp1250, reinterpret_cast<iconv_t>(-1));
    ASSERT_NE(toUtf8, reinterpret_cast<iconv_t>(-1));
    const auto convert = [](iconv_t converter, char32_t code, std::string& out) {
        char in[4] = {static_cast<char>(code), static_cast<char>(code >> 8),
                      static_cast<char>(code >> 16), static_cast<char>(code >> 24)};
        char buffer[8];
        char* inPtr = in;
        char* outPtr = buffer;
        size_t inLeft = 4, outLeft = sizeof buffer;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
            return false;
        }
        out.append(buffer, sizeof buffer - outLeft);
        return true;
    };
    std::mt19937 rng(1250);
    std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
    for (int i = 0; i < 2000; ++i) {
        std::string utf8, expected;
        for (int n = 0; n < 30; ++n) {
            const char32_t code = pool[pick(rng)];
            ASSERT_TRUE(convert(toUtf8, code, utf8));
            if (!convert(toCp1250, code, expected)) {
                expected += "&#" + std::to_string(static_cast<uint32_t>(code)) + ";";
            }
        }
        ASSERT_EQ(ToCp1250(utf8, TextEncoding::Utf8), expected) << utf8;
    }
    iconv_close(toCp1250);
    iconv_close(toUtf8);
}

TEST(FeedTextEncoding, DeclaredNamesInAnySpellingElseTheBytesDecide) {
    const std::string utf8 = "Zażółć", latin2 = "Za\xBF\xF3\xB3\xE6";
    // As many lone bytes as UTF-8 letters: UTF-8 only when declared so.
    const std::string even = "Róża \xB1\xB6";
    struct Case {
        bool declared;
        std::string name, text;
        TextEncoding expected;
    } cases[] = {
        {true, "UTF-8", even, TextEncoding::Utf8},
        {true, "utf8", even, TextEncoding::Utf8},
        {true, "Utf_8", even, TextEncoding::Utf8},
        {true, "ISO-8859-2", utf8, TextEncoding::Iso8859_2},
        {true, "iso8859-2", utf8, TextEncoding::Iso8859_2},
        {true, "ISO_8859-2:1987", utf8, TextEncoding::Iso8859_2},
        {true, "Latin2", utf8, TextEncoding::Iso8859_2},
        {true, "windows-1250", utf8, TextEncoding::Cp1250},
        {true, "Windows-1250", utf8, TextEncoding::Cp1250},
        {true, "CP1250", utf8, TextEncoding::Cp1250},
        {true, "x-cp1250", utf8, TextEncoding::Cp1250},
        // No usable declaration: valid UTF-8 is UTF-8, anything else ISO-8859-2.
        {false, "", utf8, TextEncoding::Utf8},
        {false, "", latin2, TextEncoding::Iso8859_2},
        {false, "", even, TextEncoding::Iso8859_2},
        {false, "", "plain ASCII", TextEncoding::Utf8},
        {true, "ISO-8859-1", utf8, TextEncoding::Utf8},
        {true, "", latin2, TextEncoding::Iso8859_2},
        {true, "utf-8 ", even, TextEncoding::Utf8},
        {true, "utf-88", latin2, TextEncoding::Iso8859_2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FeedTextEncoding(c.text, c.declared, c.name).encoding, c.expected) << c.name;
    }
}

// Without a declaration (or against one, for a byte-order mark, and against a declared UTF-8
// that the bytes belie) the bytes tell UTF-8, code page 1250 and ISO-8859-2 apart, and the
// code page of stray bytes in UTF-8 text.
TEST(FeedTextEncoding, TheBytesTellTheEncodingsApart) {
    const TextEncoding utf8 = TextEncoding::Utf8, iso = TextEncoding::Iso8859_2,
                       cp1250 = TextEncoding::Cp1250;
    struct Case {
        const char* what;
        std::string text;
        std::string declaredName;  // "" for none
        TextEncoding encoding, strays;
    } cases[] = {
        {"code page ą",
         "B\xEA"
         "d\xB9",
         "", cp1250, iso},
        {"ISO ą",
         "B\xEA"
         "d\xB1",
         "", iso, iso},
        {"code page quotes only", "\x84x\x94", "", cp1250, iso},
        {"code page Ś", "\x8Cwiat", "", cp1250, iso},
        {"ISO Ś", "\xA6wiat", "", iso, iso},
        {"three ISO letters outvote one", "\xB1\xB1\xB1 \xB9", "", iso, iso},
        {"letters the two share", "\xBF\xF3\xB3\xE6", "", iso, iso},
        {"code page text with an accidental UTF-8 pair", "\xC6\xB9\xBF \x9C\xE6", "", cp1250, iso},
        {"UTF-8 with a pasted code page dash", "Zażółć gęślą \x96 jaźń", "", utf8, cp1250},
        {"UTF-8 with a stray ISO ą", "Żółw \xB1", "", utf8, iso},
        {"declared UTF-8 with a pasted dash", "Łódź \x96", "utf-8", utf8, cp1250},
        {"declared UTF-8, one letter and one pasted dash", "Ś \x96", "utf-8", utf8, cp1250},
        {"declared UTF-8 with letters Polish lacks", "„Café” – Müller — Groß, Київ, ґ є ї ь я",
         "utf-8", utf8, iso},
        // Single-byte text declared UTF-8, some of its letters well-formed UTF-8 by accident.
        {"PÓŁFINAŁ (ÓŁ reads as U+04E3)",
         "P\xD3\xA3"
         "FINA\xA3",
         "UTF-8", iso, iso},
        {"KOŃ” (Ń” reads as U+0454)", "KO\xD1\x94", "UTF-8", cp1250, iso},
        {"ĘŚ (reads as U+028C)", "\xCA\x8C", "UTF-8", cp1250, iso},
        {"ISO ĘŚ (reads as U+02A6)", "\xCA\xA6", "UTF-8", iso, iso},
        {"ćżą (reads as U+6FF9)", "\xE6\xBF\xB9", "UTF-8", cp1250, iso},
        {"code page sentence",
         "Wiadomo\x9C\xE6 dnia: \x84P\xD3\xA3"
         "FINA\xA3 KO\xD1\x94 \x96 \xAF\xF3\xB3\xE6",
         "utf-8", cp1250, iso},
        // Declared UTF-8 whose only characters above ASCII are a few that read as code page
        // bytes too, but not as Polish text: it stays UTF-8.
        {"one character, a letter of neither code page alone (本 reads as ćś¬)", "Book review: 本",
         "UTF-8", utf8, iso},
        {"a florin sign, no word for its mark to close (ƒ reads as Ć’)", "ƒ", "utf-8", utf8, iso},
        {"a few such characters and nothing else", "Book review: 本, ƒ(x) = 2 ƒ, 本本", "UTF-8",
         utf8, iso},
        // The same bytes as Polish text: words closed by ’ (Ć’ reads as ƒ) turn it.
        {"code page words closed by ’", "to ROBI\xC6\x92 i MIE\xC6\x92", "UTF-8", cp1250, iso},
        {"code page letters where a character stood (ćżą reads as U+6FF9)",
         "Book review: \xE6\xBF\xB9", "UTF-8", cp1250, iso},
        {"declared code page holds", "Łódź", "windows-1250", cp1250, iso},
        {"byte-order mark over a declaration", "\xEF\xBB\xBFŁódź", "ISO-8859-2", utf8, iso},
        {"byte-order mark over the code page", "\xEF\xBB\xBFŁódź", "windows-1250", utf8, iso},
    };
    for (const Case& c : cases) {
        const FeedEncoding found =
            FeedTextEncoding(c.text, !c.declaredName.empty(), c.declaredName);
        EXPECT_EQ(found.encoding, c.encoding) << c.what;
        if (found.encoding == TextEncoding::Utf8) {
            EXPECT_EQ(found.strayBytes, c.strays) << c.what;
        }
    }
}

TEST(IsValidUtf8, RejectsOverlongFormsSurrogatesAndCutSequences) {
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8("Łódź „x” \xF0\x9F\x98\x80 \xEF\xBF\xBF \xF4\x8F\xBF\xBF"));
    for (const std::string bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                  "\xC5", "\xE2\x80", "\x80", "\xFF", "\xC5\xC5"}) {
        EXPECT_FALSE(IsValidUtf8(bad)) << testing::PrintToString(bad);
    }
}

// Declared UTF-8 is read without a look ahead; the first stray byte in any piece decides the
// code page of stray bytes from the whole text.
TEST(FeedDecoder, DecidesStrayBytesFromTheWholeTextWhenOneTurnsUp) {
    const std::string dashes =
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA \x96 A\n\xC4\x85 \x96";
    FeedDecoder decoder(dashes, true, "UTF-8");
    EXPECT_EQ(decoder.ToCp1250("\xC4\x85 z"), "\xB9 z");
    EXPECT_EQ(decoder.ToCp1250("\xC4\x85 \x96"), "\xB9 \x96");
    EXPECT_EQ(decoder.ToCp1250("A \x96"), "A \x96");

    const std::string letters = "\xC5\xBB\xC3\xB3\xC5\x82w \xB1 \xB6";
    FeedDecoder isoStrays(letters, true, "utf-8");
    EXPECT_EQ(isoStrays.ToCp1250("\xC5\xBB \xB1"), "\xAF \xB9");
    EXPECT_EQ(isoStrays.Encoding().strayBytes, TextEncoding::Iso8859_2);

    // A byte-order mark over a declared code page: UTF-8, strays decided the same way.
    const std::string markedText = "\xEF\xBB\xBF\xC5\x81 \x96";
    FeedDecoder marked(markedText, true, "windows-1250");
    EXPECT_EQ(marked.ToCp1250("\xC5\x81 \x96"), "\xA3 \x96");
}

// A piece of declared UTF-8 whose characters read as Polish code page letters has the whole
// text examined, stray byte or not; the text may turn out to be in the code page.
TEST(FeedDecoder, TurnsDeclaredUtf8ToTheCodePageTheWholeTextShows) {
    struct Case {
        const char* what;
        std::string text, piece, shown;
        TextEncoding encoding;
    } cases[] = {
        {"code page text, the piece without a stray byte",
         "<item>KO\xD1\x94 i \x84P\xD3\xA3"
         "FINA\xA3\x94</item>",
         "KO\xD1\x94", "KO\xD1\x94", TextEncoding::Cp1250},
        {"Cyrillic, a few of its letters like code page text", "Київ і Львів: ь я є ї", "є",
         "&#1108;", TextEncoding::Utf8},
        {"a byte-order mark is not belied", "\xEF\xBB\xBFь я", "ь", "&#1100;", TextEncoding::Utf8},
        {"a title whose only character above ASCII reads as code page bytes",
         "<title>Book review: 本</title>", "Book review: 本", "Book review: &#26412;",
         TextEncoding::Utf8},
        {"a florin sign, its piece examined and kept", "<p>f(x) = ƒ</p>", "f(x) = ƒ",
         "f(x) = &#402;", TextEncoding::Utf8},
    };
    for (const Case& c : cases) {
        FeedDecoder decoder(c.text, true, "UTF-8");
        EXPECT_EQ(decoder.ToCp1250(c.piece), c.shown) << c.what;
        EXPECT_EQ(decoder.Encoding().encoding, c.encoding) << c.what;
    }
}

TEST(Utf16ToUtf8, PairsHalvesAndAnOddLastByte) {
    struct Case {
        std::string utf16, utf8;
    } cases[] = {
        // "Ł", then U+1F600 as a surrogate pair, in both byte orders.
        {std::string("\xFF\xFE\x41\x01\x3D\xD8\x00\xDE", 8), "\xC5\x81\xF0\x9F\x98\x80"},
        {std::string("\xFE\xFF\x01\x41\xD8\x3D\xDE\x00", 8), "\xC5\x81\xF0\x9F\x98\x80"},
        // A high half followed by a letter, and a low half alone.
        {std::string("\xFF\xFE\x3D\xD8\x61\x00\x00\xDE", 8),
         "\xEF\xBF\xBD"
         "a\xEF\xBF\xBD"},
        // A high half as the last unit, and an odd last byte.
        {std::string("\xFF\xFE\x61\x00\x3D\xD8\x62", 7), "a\xEF\xBF\xBD"},
        {std::string("\xFF\xFE", 2), ""},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(StartsWithUtf16Mark(c.utf16));
        EXPECT_EQ(Utf16ToUtf8(c.utf16), "\xEF\xBB\xBF" + c.utf8) << testing::PrintToString(c.utf16);
    }
    EXPECT_FALSE(StartsWithUtf16Mark("\xEF\xBB\xBF<rss>"));
    EXPECT_FALSE(StartsWithUtf16Mark("<rss>"));
}
