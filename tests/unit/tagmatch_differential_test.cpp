// The hand-written matchers against glibc's POSIX engine running the expressions
// themselves, on random markup and on mutated feeds. Every result must be identical.
#include <gtest/gtest.h>

#include <random>

#include "feeds/FeedPatterns.h"
#include "feeds/RegexTagMatch.h"
#include "feeds/TagMatch.h"
#include "tests/support/RandomMarkup.h"
#include "tests/support/ReferencePatterns.h"
#include "tests/support/SampleFeed.h"
#include "tests/support/TestHome.h"

namespace {

// In a POSIX bracket expression the backslash is literal, so this excludes both '<' and '\'.
const char* const kPlain = "[^<\\]*";
const char* const kAny = ".*";
const char* const kNoLt = "[^<]*";

// A tag name, and the expression that must match between its opening and closing tags.
struct Cut {
    std::string tag, inner;
};

// Besides ordinary feed tags, these include a name prefix ("ite" against item), an empty name and
// a name holding '>', so that both engines agree on where a name ends.
const Cut kContentCuts[] = {
    {"title", kPlain},
    {"link", kPlain},
    {"description", kPlain},
    {"lastBuildDate", kPlain},
    {"url", kPlain},
    {"item", kAny},
    {"image", kAny},
    {"title", kAny},
    {"item", kNoLt},
    {"title", kNoLt},
    {"a", kAny},
    {"a", kPlain},
    {"ite", kAny},
    {"", kAny},
    {"a>", kPlain},
    {"enclosure", kNoLt},
    {"channel", kAny},
};

// The cuts that open only at the exact name.
const Cut kExactContentCuts[] = {
    {"item", kAny}, {"item", kPlain}, {"image", kAny}, {"a", kNoLt}, {"", kAny},
};

// The attribute cuts are paired with every name in kAttributes, the empty name included.
const Cut kAttributeCuts[] = {
    {"enclosure", kNoLt}, {"enclosure", kAny}, {"enclosure", kPlain}, {"item", kNoLt}, {"", kNoLt},
};

const char* const kAttributes[] = {"url", "description", "x", ""};

using ContentCutter = std::string (*)(const std::string& text, const std::string& tag,
                                      const std::string& inner, int group);

// Compares a content cutter with its expression on the POSIX engine for a quarter of the
// cuts (which keeps the engine's time down); false after the first difference.
template <size_t N>
bool SameContent(const std::string& text, const Cut (&cuts)[N], ContentCutter fastCutter,
                 ContentCutter referenceCutter, const char* what, std::mt19937& rng) {
    // A value of 0 from the first draw gives group 2, about one time in ten. Otherwise a second
    // draw, taken modulo 2, gives 0 or 1 with equal odds.
    std::uniform_int_distribution<int> group(0, 9);
    std::uniform_int_distribution<int> pick(0, 3);
    for (const Cut& cut : cuts) {
        // Three cuts in four are skipped at random, so over many texts each cut is still
        // exercised.
        if (pick(rng) != 0) {
            continue;
        }
        const int g = group(rng) == 0 ? 2 : group(rng) % 2;
        const std::string fast = fastCutter(text, cut.tag, cut.inner, g);
        const std::string reference = referenceCutter(text, cut.tag, cut.inner, g);
        EXPECT_EQ(fast, reference)
            << what << " <" << cut.tag << "> " << cut.inner << " group " << g << " in:\n"
            << testing::PrintToString(text);
        // Stops at the first difference so that one bug does not flood the log with repeats.
        if (fast != reference) {
            return false;
        }
    }
    return true;
}

// Compares every matcher on one text; returns false after the first difference.
bool SameOnText(const std::string& text, std::mt19937& rng) {
    // These draws have the same meaning as in SameContent, but here they serve the attribute loop.
    std::uniform_int_distribution<int> group(0, 9);
    std::uniform_int_distribution<int> pick(0, 3);
    if (!SameContent(text, kContentCuts, GetTagContent, RegexTagContent, "content", rng) ||
        !SameContent(text, kExactContentCuts, GetExactTagContent, RegexExactTagContent,
                     "exact content", rng)) {
        return false;
    }
    for (const Cut& cut : kAttributeCuts) {
        for (const char* attribute : kAttributes) {
            if (pick(rng) != 0) {
                continue;
            }
            const int g = group(rng) == 0 ? 2 : group(rng) % 2;
            const std::string fast = GetTagAttribute(text, cut.tag, attribute, cut.inner, g);
            const std::string reference = RegexTagAttribute(text, cut.tag, attribute, cut.inner, g);
            EXPECT_EQ(fast, reference) << "attribute <" << cut.tag << " " << attribute << "= "
                                       << cut.inner << " group " << g << " in:\n"
                                       << testing::PrintToString(text);
            if (fast != reference) {
                return false;
            }
        }
    }
    // The channel-tag check and the encoding check are not sampled: they run on every text.
    EXPECT_EQ(HasChannelTag(text), ReferenceHasChannelTag(text)) << testing::PrintToString(text);
    // Both strings start with the same marker, so a matcher that leaves its output untouched shows
    // up when the other writes to it.
    std::string fastEncoding = "unset", referenceEncoding = "unset";
    EXPECT_EQ(FindDeclaredEncoding(text, fastEncoding),
              ReferenceDeclaredEncoding(text, referenceEncoding))
        << testing::PrintToString(text);
    EXPECT_EQ(fastEncoding, referenceEncoding) << testing::PrintToString(text);
    // The EXPECT checks above do not return early, so HasFailure stops the caller's loop after any
    // failure in the test so far.
    return !testing::Test::HasFailure();
}

// A generated sample feed plus four stored fixtures. An empty read is flagged, because mutating an
// empty text would quietly test almost nothing.
std::vector<std::string> FixtureFeeds() {
    std::vector<std::string> feeds = {SampleFeed(4)};
    for (const char* name :
         {"utf8-news.xml", "iso-8859-2-sport.xml", "windows-1250-region.xml", "rss10-rdf.xml"}) {
        feeds.push_back(ReadFileText(std::string(BROLAVEK_TEST_FIXTURES) + "/" + name));
        EXPECT_FALSE(feeds.back().empty()) << name;
    }
    return feeds;
}

}  // namespace

TEST(MatcherDifferential, RandomMarkupGivesTheEnginesResults) {
    // A fixed seed makes every failing text repeat exactly from one run to the next.
    std::mt19937 rng(20261214);
    for (int i = 0; i < 20000; ++i) {
        if (!SameOnText(RandomMarkup(rng), rng)) {
            return;
        }
    }
}

TEST(MatcherDifferential, MutatedFeedsGiveTheEnginesResults) {
    std::mt19937 rng(4);
    const std::vector<std::string> feeds = FixtureFeeds();
    for (int i = 0; i < 4000; ++i) {
        // Cycles through the feeds, applying 1 to 8 random edits, with the count taken from i % 8.
        std::string text = feeds[i % feeds.size()];
        for (int edits = 1 + i % 8; edits > 0; --edits) {
            MutateText(text, rng);
        }
        if (!SameOnText(text, rng)) {
            return;
        }
    }
}

// Declarations built from their own pieces, so that most texts come close to matching.
TEST(MatcherDifferential, XmlDeclarationsGiveTheEnginesEncoding) {
    // The pieces include a NUL byte, a carriage return, a byte above ASCII and both quote kinds,
    // so the declaration parser meets broken and unusual input.
    const std::vector<std::string> pieces = {"<?xml ",
                                             "<?xml",
                                             "encoding=",
                                             "\"",
                                             "'",
                                             "\n",
                                             std::string("\0", 1),
                                             "utf-8",
                                             "ISO-8859-2",
                                             " ",
                                             "version=\"1.0\"",
                                             "?>",
                                             "x",
                                             "\r",
                                             "\xB1"};
    std::mt19937 rng(7);
    std::uniform_int_distribution<size_t> piece(0, pieces.size() - 1);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        // Zero to sixteen pieces, so the empty text is among the cases.
        for (int n = std::uniform_int_distribution<int>(0, 16)(rng); n > 0; --n) {
            text += pieces[piece(rng)];
        }
        std::string fast = "unset", reference = "unset";
        const bool fastFound = FindDeclaredEncoding(text, fast);
        // ASSERT ends the test at the first mismatch and prints that text.
        ASSERT_EQ(fastFound, ReferenceDeclaredEncoding(text, reference))
            << testing::PrintToString(text);
        ASSERT_EQ(fast, reference) << testing::PrintToString(text);
    }
}
