#include <gtest/gtest.h>

#include "feeds/TagMatch.h"

TEST(GetTagContent, CutsTheLongestElementFromTheFirstOpening) {
    struct Case {
        std::string text, tag, inner;
        int group;
        std::string expected;
    } cases[] = {
        {"<a><title>X</title></a>", "title", "[^<\\]*", 1, "X"},
        {"<title>a\\b</title><title>c</title>", "title", "[^<\\]*", 1, "c"},
        {"<item>1</item><item>2</item>", "item", ".*", 0, "<item>1</item><item>2</item>"},
        {"<items x='1'><item>1</item>", "item", ".*", 1, "<item>1"},
        {"<title><![CDATA[x]]></title>", "title", "[^<\\]*", 1, ""},
        {"nothing", "item", ".*", 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetTagContent(c.text, c.tag, c.inner, c.group), c.expected) << c.text;
    }
}

TEST(GetTagAttribute, ReadsAnAttributeOfASelfClosingElement) {
    const std::string item = "<enclosure url=\"http://x/a.jpg\" description=\"Opis\"/>";
    EXPECT_EQ(GetTagAttribute(item, "enclosure", "url", "[^<]*", 1), "http://x/a.jpg");
    EXPECT_EQ(GetTagAttribute(item, "enclosure", "description", "[^<]*", 1), "Opis");
    EXPECT_EQ(GetTagAttribute("<enclosure url='x'/>", "enclosure", "url", "[^<]*", 1), "");
    EXPECT_EQ(GetTagAttribute("<enclosure url=\"x\"></enclosure>", "enclosure", "url", "[^<]*", 1),
              "");
}

TEST(GetTagContent, MatchesHighBytesWhateverTheLocale) {
    setlocale(LC_ALL, "C.UTF-8");
    EXPECT_EQ(GetTagContent("<title>\xB9\xE6\x9C</title>", "title", "[^<\\]*", 1), "\xB9\xE6\x9C");
    setlocale(LC_ALL, "C");
}
