/*
 * Checks the tag matchers in feeds/TagMatch.h on small texts. Each call gives a tag, a pattern the
 * content must match and a group number. The tests compare the string that comes back, which is
 * empty when nothing matches. Group 0 is the whole element, group 1 its content, and any other
 * group is empty.
 */
#include <gtest/gtest.h>

#include "feeds/TagMatch.h"

TEST(GetTagContent, CutsTheLongestElementFromTheFirstOpening) {
    // In the cases below, the first title's content holds a backslash that "[^<\\]*" rejects, so
    // the match starts at the second title. "<items x='1'>" opens the element because this matcher
    // also takes longer names, which leaves "<item>1" as the content. CDATA starts with '<', so
    // the content is empty.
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

// Only an opening tag named exactly the tag counts: "<item>" or "<item" and white space.
TEST(GetExactTagContent, OpensOnlyAtTheExactName) {
    struct Case {
        std::string text;
        int group;
        std::string expected;
    } cases[] = {
        {"<items><item>1</item>", 0, "<item>1</item>"},
        {"<item_url/><item a=\"x\">1</item>", 1, "1"},
        {"<item\tx>1</item><item\n>2</item>", 1, "1</item><item\n>2"},
        {"<item\r\n>1</item>", 0, "<item\r\n>1</item>"},
        {"<item/>x</item>", 0, ""},
        {"<itemka>x</item>", 0, ""},
        {"<item", 0, ""},
        // A NUL ends the content's reach; a later opening still matches.
        {std::string("<item>a") + '\0' + "b</item><item>c</item>", 1, "c"},
        {"<item>1</item>", 2, ""},
    };
    for (const Case& c : cases) {
        // PrintToString shows the tab, CR, LF and NUL of a failing case escaped.
        EXPECT_EQ(GetExactTagContent(c.text, "item", ".*", c.group), c.expected)
            << testing::PrintToString(c.text);
    }
    // The exact opening "<item>" is found, but its content is a backslash that the pattern
    // rejects, so the result is empty.
    EXPECT_EQ(GetExactTagContent("<itemx><item>\\</item>", "item", "[^<\\]*", 1), "");
    EXPECT_EQ(GetExactTagContent("<items><item>ok</item>", "item", "[a-z]*", 1), "ok");
}

TEST(FindOpeningTag, SkipsLongerNamesAndSelfClosingTags) {
    const std::string text = "<items><item/><item_url/><item\tx><item>";
    // From 0 the search passes "<items>", the self-closing "<item/>" and "<item_url/>", and stops
    // at "<item\t". One byte past that, the next exact opening is the final "<item>".
    EXPECT_EQ(FindOpeningTag(text, "item", 0), text.find("<item\t"));
    EXPECT_EQ(FindOpeningTag(text, "item", text.find("<item\t") + 1), text.rfind("<item>"));
    EXPECT_EQ(FindOpeningTag("<items>", "item", 0), std::string::npos);
}

TEST(GetTagAttribute, ReadsAnAttributeOfASelfClosingElement) {
    const std::string item = "<enclosure url=\"http://x/a.jpg\" description=\"Opis\"/>";
    EXPECT_EQ(GetTagAttribute(item, "enclosure", "url", "[^<]*", 1), "http://x/a.jpg");
    EXPECT_EQ(GetTagAttribute(item, "enclosure", "description", "[^<]*", 1), "Opis");
    // Values are read only in double quotes and only from a self-closing element. Single quotes or
    // a separate closing tag give empty.
    EXPECT_EQ(GetTagAttribute("<enclosure url='x'/>", "enclosure", "url", "[^<]*", 1), "");
    EXPECT_EQ(GetTagAttribute("<enclosure url=\"x\"></enclosure>", "enclosure", "url", "[^<]*", 1),
              "");
}

TEST(GetTagContent, MatchesHighBytesWhateverTheLocale) {
    // The UTF-8 locale must not stop these high bytes from matching "[^<\\]*". Resetting to "C"
    // keeps later tests on the default locale.
    setlocale(LC_ALL, "C.UTF-8");
    EXPECT_EQ(GetTagContent("<title>\xB9\xE6\x9C</title>", "title", "[^<\\]*", 1), "\xB9\xE6\x9C");
    setlocale(LC_ALL, "C");
}

// Inner patterns and names the fast matcher does not know go to the POSIX engine itself.
TEST(GetTagContent, OtherPatternsAndNamesKeepTheirRegularExpressionMeaning) {
    const std::string text = "<tytul>Ab1</tytul><title>cd</title>";
    EXPECT_EQ(GetTagContent(text, "title", "[a-z]*", 1), "cd");
    // The tag name is a regular expression too, and "t.t[a-z]*" matches "tytul" first.
    EXPECT_EQ(GetTagContent(text, "t.t[a-z]*", "[^<]*", 1), "Ab1");
    EXPECT_EQ(GetTagContent(text, "title", "(", 1), "");  // does not compile
    EXPECT_EQ(GetTagAttribute("<e u=\"1\"/><f u=\"2\"/>", "[f]", "u", "[^<]*", 1), "2");
    // Group 0 of an attribute is the attribute text, from its name to the closing quote, not the
    // whole element.
    EXPECT_EQ(GetTagAttribute("<e u=\"1\" uu=\"2\"/>", "e", "u+", "[^<]*", 0), "u=\"1\"");
}

TEST(GetTagContent, GroupsOtherThanTheWholeMatchAndTheContentAreEmpty) {
    const std::string text = "<a>x</a>";
    EXPECT_EQ(GetTagContent(text, "a", ".*", 0), "<a>x</a>");
    EXPECT_EQ(GetTagContent(text, "a", ".*", 2), "");
    EXPECT_EQ(GetTagContent(text, "a", ".*", -1), "");
    EXPECT_EQ(GetTagAttribute("<e u=\"1\"/>", "e", "u", "[^<]*", 2), "");
}
