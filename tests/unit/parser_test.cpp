/*
 * Checks the RSS parse through ParseFeed and Channel::Parse: which text counts as a feed, how the
 * header, items, encodings, portal links and first-item picture come out, and what each parse
 * returns. The ParserTest fixture points the global FilesDir at a fresh test home and parses into
 * one long-lived channel, so consecutive parses in one test share its stored date, items and seen
 * keys. Its surroundings read portalTag at each call, and its fetcher records every requested
 * address and writes PictureOf(url) to the given path. Tests that need no history build a fresh
 * Channel and call its own Parse. Expected text goes through Cp1250 because parsed strings come
 * out in that code page, and the last test compares the fast matchers with the POSIX reference on
 * randomly mutated feeds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "app/AppValues.h"
#include "feeds/Channel.h"
#include "feeds/FeedParser.h"
#include "platform/Files.h"
#include "tests/support/ChannelSnapshot.h"
#include "tests/support/Iconv.h"
#include "tests/support/RandomMarkup.h"
#include "tests/support/ReferencePatterns.h"
#include "tests/support/SampleFeed.h"
#include "tests/support/TestHome.h"

namespace fs = std::filesystem;

namespace {

// Wraps a channel body in a UTF-8 declaration and the rss and channel tags, so every text built
// with it declares an encoding and has a channel tag the parser accepts.
std::string Feed(const std::string& channelBody) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\">\n<channel>\n" +
           channelBody + "</channel>\n</rss>\n";
}

// Title and link always come first in that order; rest follows the link, which is where tests put
// descriptions and enclosures.
std::string Item(const std::string& title, const std::string& link, const std::string& rest = "") {
    return "<item><title>" + title + "</title><link>" + link + "</link>" + rest + "</item>\n";
}

// Items are numbered from zero: Items(2) gives title T0 with linkBase plus 0, then T1 with
// linkBase plus 1. Distinct links give distinct item keys, so each item is tracked on its own.
std::string Items(int count, const std::string& linkBase = "http://example.org/a") {
    std::string items;
    for (int i = 0; i < count; ++i) {
        items += Item("T" + std::to_string(i), linkBase + std::to_string(i));
    }
    return items;
}

// Any text serves as a date here; tests use single letters such as A and B to tell one build date
// from another.
std::string BuildDate(const std::string& date) {
    return "<lastBuildDate>" + date + "</lastBuildDate>\n";
}

std::string Fixture(const std::string& name) {
    // The fixture directory comes from the BROLAVEK_TEST_FIXTURES build definition.
    return ReadFileText(std::string(BROLAVEK_TEST_FIXTURES) + "/" + name);
}

// A picture at this address cannot be fetched.
const char kMissingPicture[] = "http://pictures.example.org/missing.jpg";

// The picture fetched from an address.
std::string PictureOf(const std::string& url) {
    // The recorder writes this text as the picture, so a test can read the stored file back and
    // tell which address it was fetched from.
    return "picture of " + url;
}

}  // namespace

// The parse alone: the portal's domain and tag are the test's, and pictures are fetched by
// a recorder that stores PictureOf(url), so no application, configuration or server is needed.
class ParserTest : public testing::Test {
  protected:
    // Every image and picture path the parser writes is built on the global FilesDir, so it must
    // point into this test's home, trailing slash included, before any parse.
    void SetUp() override {
        FilesDir = home.Path() + "/pliki/";
        fs::create_directories(FilesDir);
    }

    // Parses into the fixture's channel with the hand-written matchers and the recording
    // surroundings, and returns the parse result code.
    int Parse(const std::string& text, bool withItems) {
        return ParseFeed(channel, text, withItems, FastMatchers, surroundings);
    }

    // Item titles in feed order, so a whole list can be compared at once.
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const NewsItem& item : channel.items) {
            titles.push_back(item.title);
        }
        return titles;
    }

    TestHome home;
    // A main channel; its id, derived from this address, names the image and picture files the
    // tests expect.
    Channel channel{"http://rss.brolavek.pl/pub/rss/topnews.xml", "", CHANNEL_MAIN};
    // Read through the lambda at every parse, so changing it between parses changes the tag
    // appended to portal links.
    std::string portalTag = "0000";
    std::vector<std::string> fetched;  // the addresses asked for, in order
    // The address is recorded before anything else, so a test can check that nothing, or only a
    // failed fetch, was asked for. The fetch fails, leaving no file, for kMissingPicture or when
    // the atomic write fails.
    FeedSurroundings surroundings{"brolavek.pl", [this] { return portalTag; },
                                  [this](const std::string& path, const std::string& url) {
                                      fetched.push_back(url);
                                      return url != kMissingPicture &&
                                             WriteFileAtomically(path, PictureOf(url));
                                  }};
};

TEST_F(ParserTest, TextWithoutAChannelTagChangesNothing) {
    // A preset header and one stored item; every rejected text must leave all of them as they
    // were.
    channel.title = "stary";
    channel.lastBuildDate = "wczoraj";
    channel.items.emplace_back("t", "l", "d", "", "", "", "", ITEM_SEEN);
    // The cases are a title outside any channel tag, a misspelled tag, a channel tag never closed
    // with >, and empty text.
    for (const std::string& text :
         {std::string("<rss><title>x</title><item><title>y</title></item></rss>"),
          "<html><chanel>x</chanel>" + Items(2), "<channel <item>" + Items(1) + "</channel>",
          std::string("")}) {
        EXPECT_EQ(Parse(text, true), FEED_NOT_RSS) << text;
        EXPECT_EQ(channel.title, "stary");
        EXPECT_EQ(channel.lastBuildDate, "wczoraj");
        EXPECT_EQ(channel.encoding, "");
        ASSERT_EQ(channel.items.size(), 1u);
    }
    // Any letter case passes the check.
    EXPECT_EQ(Parse("<RSS><CHANNEL><title>Duże</title>" + Items(1) + "</CHANNEL>", true),
              FEED_NEW_CONTENT);
    // There is no declaration here, yet the title still comes out converted to the code page.
    EXPECT_EQ(channel.title, Cp1250("Duże"));
}

TEST_F(ParserTest, ReadsTheHeaderAndItsImageBlock) {
    // A full header with an image block, ahead of two items.
    const std::string text = Feed(
        "<title>Kanał</title>\n<link>http://example.org/</link>\n"
        "<description>Opis kanału</description>\n" +
        BuildDate("Mon, 14 Dec 2026") +
        "<image><title>Logo</title><url>http://example.org/i/logo.v2.png</url>"
        "<link>http://example.org/l</link></image>\n" +
        Items(2));
    EXPECT_EQ(Parse(text, true), FEED_NEW_CONTENT);
    EXPECT_EQ(channel.title, Cp1250("Kanał"));
    EXPECT_EQ(channel.link, "http://example.org/");
    EXPECT_EQ(channel.description, Cp1250("Opis kanału"));
    // The date is stored exactly as written.
    EXPECT_EQ(channel.lastBuildDate, "Mon, 14 Dec 2026");
    // The encoding name is stored with the spelling it has in the declaration.
    EXPECT_EQ(channel.encoding, "UTF-8");
    EXPECT_EQ(channel.imageTitle, "Logo");
    EXPECT_EQ(channel.imageUrl, "http://example.org/i/logo.v2.png");
    EXPECT_EQ(channel.imageLink, "http://example.org/l");
    // The image file is the channel id plus the URL's extension, taken after its last dot, so the
    // dot inside logo.v2 does not count and the name ends in .png.
    EXPECT_EQ(channel.imageFile, FilesDir + std::to_string(channel.id) + ".png");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"T0", "T1"}));
}

TEST_F(ParserTest, HeaderEdgeCases) {
    struct Case {
        const char* what;
        std::string text;
        // imageFile only marks whether the stored name changed: "old" means untouched, anything
        // else means it was rebuilt from a .gif URL.
        std::string title, encoding, imageFile;
    } cases[] = {
        {"title in CDATA: the image block's title is the first that qualifies",
         "<channel><title><![CDATA[Kanał]]></title><image><title>Obrazek</title>"
         "<url>http://x/a.gif</url></image>",
         "Obrazek", "iso8859-2", "a.gif"},
        {"title with a backslash or markup does not qualify",
         "<channel><title>a\\b</title><title>c <b>d</b></title><title>e</title>", "e", "iso8859-2",
         "old"},
        {"declaration broken over two lines",
         "<?xml version=\"1.0\"\nencoding=\"UTF-8\"?><channel>", "", "iso8859-2", "old"},
        {"single quotes, spelled in lower case",
         "<?xml version='1.0' encoding='windows-1250'?><channel><title>x</title>", "x",
         "windows-1250", "old"},
        {"image URL without a dot keeps the stored file",
         "<channel><image><url>http://localhost/logo</url></image>", "", "iso8859-2", "old"},
    };
    // None of these texts has items, so each parse reports FEED_UNCHANGED.
    for (const Case& c : cases) {
        // Reset before every case, so "old" afterwards proves that this parse left the name alone.
        channel.imageFile = "old";
        EXPECT_EQ(Parse(c.text, true), FEED_UNCHANGED) << c.what;
        EXPECT_EQ(channel.title, c.title) << c.what;
        // Without a usable declaration the stored encoding is iso8859-2; a declaration split by a
        // line break is not read.
        EXPECT_EQ(channel.encoding, c.encoding) << c.what;
        // Only the CDATA case rebuilds the name, and its image URL ends in .gif.
        const std::string file =
            c.imageFile == "old" ? "old" : FilesDir + std::to_string(channel.id) + ".gif";
        EXPECT_EQ(channel.imageFile, file) << c.what;
    }
}

TEST_F(ParserTest, SameBuildDateRebuildsItemsButReportsNothingNew) {
    const std::string first = Feed(BuildDate("A") + Items(3));
    // On a fresh channel all three items are new.
    EXPECT_EQ(Parse(first, true), FEED_NEW_CONTENT);
    EXPECT_EQ(channel.newItems.size(), 3u);

    // Same date, one item more: it is read but not tracked.
    const std::string more = Feed(BuildDate("A") + Items(4));
    EXPECT_EQ(Parse(more, true), FEED_UNCHANGED);
    EXPECT_EQ(channel.items.size(), 4u);
    EXPECT_EQ(channel.newItems.size(), 3u);
    // With no suffix, the fourth item's key is its link followed by ":::".
    EXPECT_EQ(channel.seenItems.count(channel.items[3].GetKey()), 0u);

    // Without a date the stored one stays and the parse is not in unchanged mode.
    EXPECT_EQ(Parse(Feed(Items(4)), true), FEED_NEW_CONTENT);
    EXPECT_EQ(channel.lastBuildDate, "A");
    // The fourth item, skipped in unchanged mode before, is now tracked too, giving four.
    EXPECT_EQ(channel.newItems.size(), 4u);

    // A new date with nothing new.
    EXPECT_EQ(Parse(Feed(BuildDate("B") + Items(4)), true), FEED_UNCHANGED);
    // The new date is stored even though the result is FEED_UNCHANGED, so the result follows
    // whether any item is new, not whether the date changed.
    EXPECT_EQ(channel.lastBuildDate, "B");
}

TEST_F(ParserTest, KeepsTheFirstHundredItems) {
    // Of 150 items only the first 100 are kept, and on a fresh channel all of them are new.
    EXPECT_EQ(Parse(Feed(Items(150)), true), FEED_NEW_CONTENT);
    ASSERT_EQ(channel.items.size(), 100u);
    EXPECT_EQ(channel.items.front().title, "T0");
    EXPECT_EQ(channel.items.back().title, "T99");
    EXPECT_EQ(channel.newItems.size(), 100u);
}

TEST_F(ParserTest, FeedWithoutItemsIsAllHeader) {
    const std::string text = Feed("<title>Pusto</title>\n<description>nic</description>\n");
    // A stored item that must go: a feed with no items leaves the channel with none.
    channel.items.emplace_back("t", "l", "d", "", "", "", "", ITEM_SEEN);
    // With no items nothing is new, so the result is FEED_UNCHANGED despite the freshly read
    // header.
    EXPECT_EQ(Parse(text, true), FEED_UNCHANGED);
    EXPECT_EQ(channel.title, "Pusto");
    EXPECT_EQ(channel.description, "nic");
    EXPECT_TRUE(channel.items.empty());
}

// An RSS 1.0 feed lists its items' addresses in <items> and has its image block before
// the items: the header runs to the first <item ...>, and every item has its own title.
TEST_F(ParserTest, RdfFeedGivesEveryItemItsOwnTitle) {
    EXPECT_EQ(Parse(Fixture("rss10-rdf.xml"), true), FEED_NEW_CONTENT);
    EXPECT_EQ(channel.title, Cp1250("Wiadomości RDF"));
    EXPECT_EQ(channel.description, "Serwis w formacie RSS 1.0");
    EXPECT_EQ(channel.imageTitle, "Logo serwisu");
    EXPECT_EQ(channel.imageUrl, "http://www.wiadomosci-rdf.example/logo.gif");
    const std::vector<std::string> expected = {"Sejm przyjął budżet na przyszły rok",
                                               "Śnieg sparaliżował Podhale",
                                               "Nowa linia tramwajowa w Łodzi",
                                               "Ceny mieszkań znów w górę",
                                               "Żubry wracają do Puszczy Knyszyńskiej",
                                               "Wybory samorządowe: frekwencja",
                                               "Gdańsk: otwarto nowy most",
                                               "Ćwierć wieku Teatru Nowego",
                                               "Rekordowe zbiory jabłek",
                                               "Zmiany w rozkładzie PKP",
                                               "Źródła Wisły pod ochroną",
                                               "Studenci protestują w Poznaniu",
                                               "Ósma edycja festiwalu jazzowego",
                                               "Wiatr łamał drzewa na Pomorzu",
                                               "Ostatnia wiadomość dnia"};
    ASSERT_EQ(channel.items.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(channel.items[i].title, Cp1250(expected[i])) << i;
        // Links and descriptions are numbered from 1, so index i carries number i + 1.
        EXPECT_EQ(channel.items[i].link,
                  "http://www.wiadomosci-rdf.example/art/" + std::to_string(i + 1) + ".html");
        EXPECT_EQ(channel.items[i].description,
                  Cp1250("Treść wiadomości " + std::to_string(i + 1) + "."));
    }
}

// The header ends, and the items region and each item begin, only at an opening tag named
// exactly "item": "<item>" or "<item" and white space; never at a longer name.
TEST_F(ParserTest, ItemsBeginAtAnOpeningTagNamedItem) {
    struct Case {
        const char* what;
        std::string body;
        std::string description;  // of the channel
        std::vector<std::string> titles;
    } cases[] = {
        {"items list ahead of the items",
         "<items><rdf:Seq><rdf:li resource=\"a\"/></rdf:Seq></items>\n"
         "<description>Po li\u015bcie</description>\n" +
             Item("Pierwszy", "l") + Item("Drugi", "l"),
         Cp1250("Po liście"),
         {"Pierwszy", "Drugi"}},
        {"a tag whose name begins with item",
         "<item_url/><itemka><title>Nie</title></itemka><description>Opis</description>" +
             Item("Jeden", "l"),
         "Opis",
         {"Jeden"}},
        {"attributes after a tab, a line break or a blank",
         "<description>d</description><item\tx=\"1\"><title>A</title></item>"
         "<item\r\n><title>B</title></item><item rdf:about=\"c\"><title>C</title></item>",
         "d",
         {"A", "B", "C"}},
        {"a self-closing item opens nothing",
         "<description>d</description><item/><title>Obok</title>" + Item("Jeden", "l"),
         "d",
         {"Jeden"}},
        {"what stands between two items belongs to neither",
         "<description>d</description>" + Item("A", "l") +
             "<textinput><title>Szukaj</title></textinput>\n" + Item("B", "l"),
         "d",
         {"A", "B"}},
        {"a closing tag without an item before it makes none",
         "<description>d</description>" + Item("A", "l") + "<title>Sierota</title></item>" +
             Item("B", "l"),
         "d",
         {"A", "B"}},
        {"only an items list: all header, no items",
         "<items><title>Lista</title></items><description>d</description>",
         "d",
         {}},
    };
    for (const Case& c : cases) {
        // A fresh user channel for each case, parsed through its own Parse, so no earlier case's
        // items or keys carry over.
        Channel fresh("http://example.org/", "", CHANNEL_USER);
        // The result is not checked; the title shows that the header ahead of the body was read.
        fresh.Parse(Feed("<title>Kana\u0142</title>" + c.body), true);
        EXPECT_EQ(fresh.title, Cp1250("Kanał")) << c.what;
        EXPECT_EQ(fresh.description, c.description) << c.what;
        std::vector<std::string> titles;
        for (const NewsItem& item : fresh.items) {
            titles.push_back(item.title);
        }
        // An empty list means that the parse produced no items at all.
        EXPECT_EQ(titles, c.titles) << c.what;
    }
}

TEST_F(ParserTest, ItemFieldsWithCdataAndMarkup) {
    const std::string text =
        Feed(Item("<![CDATA[Tytuł w CDATA]]>", "http://example.org/1",
                  "<description><![CDATA[<p>HTML</p>]]></description>") +
             Item("Zwykły", "<![CDATA[http://example.org/2]]>",
                  "<description>&lt;b&gt;pogrubiony&lt;/b&gt; &amp;gt;</description>") +
             Item("a\\b", "http://example.org/3", "<description>\"cytat\" 'x'</description>"));
    EXPECT_EQ(Parse(text, true), FEED_NEW_CONTENT);
    ASSERT_EQ(channel.items.size(), 3u);
    EXPECT_EQ(channel.items[0].title, Cp1250("Tytuł w CDATA"));
    // A CDATA description holding markup yields an empty description.
    EXPECT_EQ(channel.items[0].description, "");
    EXPECT_EQ(channel.items[1].link, "http://example.org/2");
    // Entities are decoded as lt, then amp, then gt, so "&amp;gt;" first becomes "&gt;" and then
    // ">".
    EXPECT_EQ(channel.items[1].description, "<b>pogrubiony</b> >");
    // A backslash disqualifies an item title, as it does the channel title, leaving it empty.
    EXPECT_EQ(channel.items[2].title, "");
    EXPECT_EQ(channel.items[2].description, "\"cytat\" 'x'");
    // Parsed items carry no key suffix, start as ITEM_SEEN and, with no enclosure, have no
    // enclosure URL.
    for (const NewsItem& item : channel.items) {
        EXPECT_EQ(item.keySuffix, "");
        EXPECT_EQ(item.state, ITEM_SEEN);
        EXPECT_EQ(item.enclosureUrl, "");
    }
}

TEST_F(ParserTest, PortalLinksCarryTheConfiguredTag) {
    struct Case {
        // A link containing the portal domain anywhere, even in its query, gets bv and the tag.
        // The separator is & when a ? follows the domain, as in the second and fourth cases, and ?
        // otherwise, even with a ? before it as in the third. The match is case sensitive, so the
        // upper-case host stays untagged.
        std::string link, expected;
    } cases[] = {
        {"http://www.brolavek.pl/kraj/1.html", "http://www.brolavek.pl/kraj/1.html?bv=0000"},
        {"http://www.brolavek.pl/art.jsp?id=2", "http://www.brolavek.pl/art.jsp?id=2&bv=0000"},
        {"?x=brolavek.pl", "?x=brolavek.pl?bv=0000"},
        {"http://example.org/brolavek.pl?a=1", "http://example.org/brolavek.pl?a=1&bv=0000"},
        {"http://example.org/?a=1", "http://example.org/?a=1"},
        {"http://WWW.BROLAVEK.PL/", "http://WWW.BROLAVEK.PL/"},
        {"", ""},
    };
    // All cases go into one feed in order, so item i answers case i.
    std::string items;
    for (const Case& c : cases) {
        items += Item("t", c.link);
    }
    EXPECT_EQ(Parse(Feed(items), true), FEED_NEW_CONTENT);
    ASSERT_EQ(channel.items.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(channel.items[i].link, cases[i].expected);
    }
}

// The tag is part of the key: a new value makes every portal item new again.
TEST_F(ParserTest, ChangingTheTagValueMakesPortalItemsNew) {
    // Two portal links followed by three others.
    const std::string items =
        Items(2, "http://www.brolavek.pl/a") + Items(3, "http://example.org/b");
    // The tag is read when the links are built, so setting it before the parse decides them.
    portalTag = "1234";
    EXPECT_EQ(Parse(Feed(BuildDate("1") + items), true), FEED_NEW_CONTENT);
    EXPECT_EQ(channel.items[1].link, "http://www.brolavek.pl/a1?bv=1234");
    // All five current keys, the two tagged 1234 included, are now seen.
    channel.MarkAllSeen();

    portalTag = "77";
    EXPECT_EQ(Parse(Feed(BuildDate("2") + items), true), FEED_NEW_CONTENT);
    // Only the two portal items are new: their links, and with them their keys, now end in bv=77,
    // while the three other links are unchanged and already seen.
    ASSERT_EQ(channel.newItems.size(), 2u);
    EXPECT_EQ(channel.newItems[0].link, "http://www.brolavek.pl/a0?bv=77");
    EXPECT_EQ(channel.newItems[1].link, "http://www.brolavek.pl/a1?bv=77");
}

TEST_F(ParserTest, HeaderOnlyParseEmptiesTheItems) {
    const std::string enclosure =
        "<enclosure url=\"http://pictures.example.org/1.jpg\" description=\"d\"/>";
    const std::string text = Feed("<title>Nagłówek</title>\n" + BuildDate("A") +
                                  Item("T0", "http://example.org/0", enclosure));
    // A stored item that a header-only parse must drop.
    channel.items.emplace_back("t", "l", "d", "", "", "", "", ITEM_SEEN);
    // withItems false reads only the header: stored items are dropped, nothing is tracked and the
    // first item's enclosure is never fetched.
    EXPECT_EQ(Parse(text, false), FEED_UNCHANGED);
    EXPECT_EQ(channel.title, Cp1250("Nagłówek"));
    EXPECT_EQ(channel.lastBuildDate, "A");
    EXPECT_TRUE(channel.items.empty());
    EXPECT_TRUE(channel.newItems.empty());
    EXPECT_TRUE(fetched.empty());
}

TEST_F(ParserTest, FirstItemsEnclosureIsFetched) {
    // The picture is named Z, the channel id and .jpg, even though the URL here ends in .png.
    const std::string picture = FilesDir + "Z" + std::to_string(channel.id) + ".jpg";
    const std::string url = "http://pictures.example.org/2048.png";
    const std::string text = Feed(
        BuildDate("A") +
        Item("T0", "http://example.org/0",
             "<enclosure url=\"" + url + "\" type=\"image/png\" description=\"Fot. Łukasz\"/>") +
        Item("T1", "http://example.org/1",
             "<enclosure url=\"http://pictures.example.org/10.jpg\" description=\"x\"/>"));
    EXPECT_EQ(Parse(text, true), FEED_NEW_CONTENT);
    ASSERT_EQ(channel.items.size(), 2u);
    EXPECT_EQ(channel.items[0].enclosureUrl, url);
    EXPECT_EQ(channel.items[0].imageFile, picture);
    // The caption comes from the enclosure's description attribute, converted to the code page
    // like the other text.
    EXPECT_EQ(channel.items[0].imageCaption, Cp1250("Fot. Łukasz"));
    // The file holds exactly what the recorder wrote for this address.
    EXPECT_EQ(ReadFileText(picture), PictureOf(url));
    // Only the first item gets a picture.
    EXPECT_EQ(channel.items[1].enclosureUrl, "");
    EXPECT_EQ(channel.items[1].imageFile, "");
    EXPECT_EQ(channel.items[1].imageCaption, "");
    // The second item's enclosure was never requested.
    EXPECT_EQ(fetched, std::vector<std::string>{url});

    // Unchanged mode fetches the picture again.
    EXPECT_EQ(Parse(text, true), FEED_UNCHANGED);
    EXPECT_EQ(fetched, (std::vector<std::string>{url, url}));
}

TEST_F(ParserTest, EnclosureRules) {
    // The same path as in the previous test, named from the channel id.
    const std::string picture = FilesDir + "Z" + std::to_string(channel.id) + ".jpg";
    const std::string missing = kMissingPicture;
    struct Case {
        const char* what;
        std::string enclosure;
        std::string url, file, caption;
    } cases[] = {
        {"failed download: no picture",
         "<enclosure url=\"" + missing + "\" description=\"Podpis\"/>", "", "", ""},
        {"opening and closing tag: ignored",
         "<enclosure url=\"" + missing + "\" description=\"Podpis\"></enclosure>", "", picture, ""},
        {"single quotes: no URL, the caption stays",
         "<enclosure url='" + missing + "' description=\"Podpis\"/>", "", picture, "Podpis"},
        {"no enclosure", "", "", picture, ""},
    };
    // The cases run in order on the same channel, each with the same item T0 and the same link.
    for (const Case& c : cases) {
        const std::string text = Feed(Item("T0", "http://example.org/0", c.enclosure));
        // The result is not checked; only the item's fields matter.
        Parse(text, true);
        ASSERT_EQ(channel.items.size(), 1u) << c.what;
        EXPECT_EQ(channel.items[0].enclosureUrl, c.url) << c.what;
        // Only the failed fetch leaves imageFile empty; when no enclosure URL is taken, the item
        // still names the picture path, as the second to fourth cases expect.
        EXPECT_EQ(channel.items[0].imageFile, c.file) << c.what;
        EXPECT_EQ(channel.items[0].imageCaption, c.caption) << c.what;
    }
    // Only the failed fetch was tried.
    EXPECT_EQ(fetched, std::vector<std::string>{missing});
}

TEST_F(ParserTest, Utf8FixtureComesOutInTheCodePage) {
    std::string text = Fixture("utf8-news.xml");
    // Rewrites the fixture's loopback addresses so that the enclosure URL matches the pictures
    // address expected below.
    ReplaceAll(text, "http://127.0.0.1:0/", "http://pictures.example.org/");
    EXPECT_EQ(Parse(text, true), FEED_NEW_CONTENT);
    EXPECT_EQ(channel.encoding, "UTF-8");
    // Cp1250 converts the expected UTF-8 literal, so both sides compare as code page bytes.
    EXPECT_EQ(channel.title, Cp1250("Brolavek.pl – Najważniejsze"));
    EXPECT_EQ(channel.description, Cp1250("Wiadomości z Polski i ze świata: „na żywo”…"));
    EXPECT_EQ(channel.imageFile, FilesDir + std::to_string(channel.id) + ".png");
    ASSERT_EQ(channel.items.size(), 3u);

    const NewsItem& first = channel.items[0];
    EXPECT_EQ(first.title, Cp1250("Prezydent podpisał ustawę – „to dobry dzień”"));
    // A portal link with no query gets ?bv=0000 appended.
    EXPECT_EQ(first.link, "http://www.brolavek.pl/kraj/art/123.html?bv=0000");
    EXPECT_EQ(first.description,
              Cp1250("<b>Ustawa wejdzie w życie za 14 dni.</b> Opozycja zapowiada skargę…"));
    EXPECT_EQ(first.enclosureUrl, "http://pictures.example.org/foto/123.jpg");
    EXPECT_EQ(first.imageCaption, "Fot. Jan Kowalski / PAP");
    // The stored picture sits at the item's imageFile and holds what was fetched for its enclosure
    // URL.
    EXPECT_EQ(ReadFileText(first.imageFile), PictureOf(first.enclosureUrl));

    EXPECT_EQ(channel.items[1].title, Cp1250("Śnieżyca na południu: utrudnienia na „zakopiance”"));
    // A portal link that already has a query gets &bv=0000.
    EXPECT_EQ(channel.items[1].link, "http://www.brolavek.pl/kraj/art.jsp?id=124&bv=0000");
    EXPECT_EQ(channel.items[1].description, "");

    EXPECT_EQ(channel.items[2].title,
              Cp1250("Ceny paliw: 1,45 € za litr w Niemczech — a w Polsce?"));
    // A link on another host gets no tag.
    EXPECT_EQ(channel.items[2].link, "https://moto.example.com/paliwa?x=1");
    EXPECT_EQ(channel.items[2].description,
              Cp1250("Kierowcy tankują za granicą; El Ni") + "&#241;" + "o podnosi ceny ropy.");
}

TEST_F(ParserTest, IsoFixtureComesOutInTheCodePage) {
    EXPECT_EQ(Parse(Fixture("iso-8859-2-sport.xml"), true), FEED_NEW_CONTENT);
    // The declared name is stored in its own upper-case spelling.
    EXPECT_EQ(channel.encoding, "ISO-8859-2");
    EXPECT_EQ(channel.description, Cp1250("Piłka nożna, siatkówka, skoki i żużel"));
    EXPECT_EQ(channel.link, "http://sport.brolavek.pl/");
    ASSERT_EQ(channel.items.size(), 3u);
    EXPECT_EQ(channel.items[0].title, Cp1250("Świątek w ćwierćfinale. Łatwe zwycięstwo w Łodzi"));
    // A sport subdomain link contains the portal domain and so is tagged.
    EXPECT_EQ(channel.items[0].link, "http://sport.brolavek.pl/tenis/?art=77&bv=0000");
    EXPECT_EQ(channel.items[0].description,
              Cp1250("Polka oddała rywalce tylko trzy gemy. Źdźbło trawy nie drgnęło."));
    // The enclosure with a closing tag is not one.
    EXPECT_EQ(channel.items[0].enclosureUrl, "");
    EXPECT_EQ(channel.items[1].title, Cp1250("Śląsk Wrocław - Zagłębie Sosnowiec 2:1"));
    EXPECT_EQ(channel.items[1].link, "http://sport.brolavek.pl/pilka/slask.html?bv=0000");
    EXPECT_EQ(channel.items[2].title, Cp1250("Żużel: Ślęża bez licencji?"));
    EXPECT_EQ(channel.items[2].link, "http://example.org/zuzel?id=5");
    // No item here yields an enclosure URL, so nothing is fetched.
    EXPECT_TRUE(fetched.empty());
}

// Code page 1250 passes unchanged, the bytes of quotes and dashes included.
TEST_F(ParserTest, CodePageFixturePassesUnchanged) {
    const std::string text = Fixture("windows-1250-region.xml");
    EXPECT_EQ(Parse(text, true), FEED_NEW_CONTENT);
    // The declared name is stored in the declaration's lower-case spelling.
    EXPECT_EQ(channel.encoding, "windows-1250");
    EXPECT_EQ(channel.title, Cp1250("Gazeta Regionalna – Śląsk"));
    EXPECT_EQ(channel.description, Cp1250("„Nasz region” – wiadomości z Katowic, Gliwic i Zabrza"));
    EXPECT_EQ(channel.imageTitle, "Gazeta Regionalna");
    // This image URL ends in .gif, so the image file does too.
    EXPECT_EQ(channel.imageFile, FilesDir + std::to_string(channel.id) + ".gif");
    ASSERT_EQ(channel.items.size(), 2u);
    EXPECT_EQ(channel.items[0].title, Cp1250("Źródło zanieczyszczeń w Bytomiu – wyniki badań"));
    EXPECT_EQ(channel.items[0].description, Cp1250("Ścieżka rowerowa zamknięta do odwołania…"));
    EXPECT_EQ(channel.items[1].title, Cp1250("Ąę: nowy sklep „Świeżość” przy Ścieżce"));
}

// Without a declaration the bytes decide: the same words from UTF-8 and ISO-8859-2.
TEST_F(ParserTest, UndeclaredFeedsAreReadByTheirBytes) {
    const std::string words = "Żółta łódź płynie";
    // The same words, once as the source's own bytes and once converted to ISO-8859-2 by the Iconv
    // helper.
    for (const std::string& bytes : {words, Iconv(words, "UTF-8", "ISO-8859-2")}) {
        // The URL varies with the bytes, so each pass gets its own channel and id.
        Channel fresh("http://example.org/" + bytes, "", CHANNEL_USER);
        // Neither a declaration nor an rss wrapper, only a channel tag and one item.
        EXPECT_EQ(fresh.Parse("<channel><title>" + bytes + "</title>" + Item(bytes, "l"), true),
                  FEED_NEW_CONTENT);
        // Both passes report iso8859-2, the name stored without a declaration, even though the
        // UTF-8 pass is still read as UTF-8.
        EXPECT_EQ(fresh.encoding, "iso8859-2");
        EXPECT_EQ(fresh.title, Cp1250(words));
        ASSERT_EQ(fresh.items.size(), 1u);
        EXPECT_EQ(fresh.items[0].title, Cp1250(words));
    }
}

// Each fixture holds the eighteen Polish letters, typographic quotes, a dash and an ellipsis;
// whatever form the feed takes, they come out as their code page 1250 bytes.
TEST_F(ParserTest, EveryFormOfPolishTextComesOutInTheCodePage) {
    // The expected title bytes after "Litery: " are the same for every fixture.
    const std::string letters =
        "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF \xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF";
    const std::string word = "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1 ";
    // The literal is split after its first byte because a hex escape runs on through any following
    // hex digits, and the C of Cytat is one.
    const std::string quote =
        "\x84"
        "Cytat\x94 \x96 i tak dalej\x85";
    const std::string turtle = "\x96 \x84\xAF\xD3\xA3W\x94\x85";
    // ISO-8859-2 lacks the punctuation: its feeds write it as references, which stay.
    const std::string isoQuote = "&#8222;Cytat&#8221; &#8211; i tak dalej&#8230;";
    const std::string isoTurtle = "&#8211; &#8222;\xAF\xD3\xA3W&#8221;&#8230;";
    // encoding is the name the channel stores, which follows the declaration or the mark rather
    // than how the bytes were actually read.
    struct Case {
        const char* fixture;
        std::string encoding, description, itemTitle;
    } cases[] = {
        {"undeclared-windows-1250.xml", "iso8859-2", quote, word + turtle},
        {"undeclared-iso-8859-2.xml", "iso8859-2", isoQuote, word + isoTurtle},
        // Single-byte text that its server declares UTF-8.
        {"declared-utf8-windows-1250.xml", "UTF-8", quote, word + turtle},
        {"declared-utf8-iso-8859-2.xml", "UTF-8", isoQuote, word + isoTurtle},
        // One dash pasted in as the code page's 0x96 among UTF-8 text.
        {"undeclared-utf8-stray-byte.xml", "iso8859-2", quote, word + turtle},
        // The byte-order mark says UTF-8 whatever the declaration says.
        {"utf8-bom-wrong-declaration.xml", "ISO-8859-2", quote, word + turtle},
        // UTF-16 in either byte order, told by its mark.
        {"utf16le-bom.xml", "UTF-16", quote, word + turtle},
        {"utf16be-bom.xml", "UTF-16", quote, word + turtle},
    };
    for (const Case& c : cases) {
        // The URL includes the fixture name, so each case gets a fresh channel with its own id.
        Channel fresh("http://example.org/" + std::string(c.fixture), "", CHANNEL_USER);
        EXPECT_EQ(fresh.Parse(Fixture(std::string("encodings/") + c.fixture), true),
                  FEED_NEW_CONTENT)
            << c.fixture;
        EXPECT_EQ(fresh.encoding, c.encoding) << c.fixture;
        EXPECT_EQ(fresh.title, "Litery: " + letters) << c.fixture;
        // The expected descriptions differ only in whether the punctuation arrives as bytes or as
        // references.
        EXPECT_EQ(fresh.description, c.description) << c.fixture;
        ASSERT_EQ(fresh.items.size(), 1u) << c.fixture;
        EXPECT_EQ(fresh.items[0].title, c.itemTitle) << c.fixture;
    }
}

// The whole parse on the hand-written matchers and on the POSIX engine's gives the same
// channel, for the fixtures and for mutations of them.
TEST_F(ParserTest, SameChannelAsOnThePosixEngine) {
    // Five inputs: a generated feed and four fixtures.
    std::vector<std::string> feeds = {SampleFeed(12), Fixture("utf8-news.xml"),
                                      Fixture("iso-8859-2-sport.xml"),
                                      Fixture("windows-1250-region.xml"), Fixture("rss10-rdf.xml")};
    // A fixed seed, so every run parses the same mutated texts and a failure repeats.
    std::mt19937 rng(1106);
    for (int i = 0; i < 1500; ++i) {
        std::string text = feeds[i % feeds.size()];
        // From 0 to 5 edits chosen by i % 6, so every sixth text is parsed unmutated.
        for (int edits = i % 6; edits > 0; --edits) {
            MutateText(text, rng);
        }
        Channel fast("http://example.org/", "", CHANNEL_USER);
        Channel reference("http://example.org/", "", CHANNEL_USER);
        for (Channel* parsed : {&fast, &reference}) {
            // The same stored date and image name on both channels, so unchanged mode and keeping
            // the image name are compared as well.
            parsed->lastBuildDate = "Mon, 14 Dec 2026 15:05:00 +0100";
            parsed->imageFile = "old";
        }
        // Every fifth parse reads the header only.
        const bool withItems = i % 5 != 4;
        // Both parses use OfflineSurroundings, so neither depends on fetching.
        const int fastResult = ParseFeed(fast, text, withItems, FastMatchers, OfflineSurroundings);
        const int referenceResult =
            ParseFeed(reference, text, withItems, ReferenceMatchers, OfflineSurroundings);
        // The snapshot includes the result code, so a differing result fails even when the fields
        // match; the text is printed so the case can be reproduced.
        ASSERT_EQ(ChannelSnapshot(fast, fastResult), ChannelSnapshot(reference, referenceResult))
            << testing::PrintToString(text);
    }
}
