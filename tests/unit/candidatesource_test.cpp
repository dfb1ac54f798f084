/*
 * Exercises TestCandidateSource and TrimmedAddress against a local test portal. A URL is accepted
 * only when it downloads and reads as RSS. An accepted URL is appended to the running app's
 * channel list as a user channel and registered in urlMap. The fixture points the program at the
 * portal before OnInit and serves a default feed, and on teardown it runs OnExit and then
 * CloseAppConfig, so each test starts from its own TestHome and a fresh configuration. Each test
 * compares the list's count before and after a call to prove that refused or already-followed URLs
 * add nothing.
 */
#include <gtest/gtest.h>

#include "app/AppConfig.h"
#include "feeds/CandidateSource.h"
#include "tests/support/FakeWindows.h"
#include "tests/support/FeedText.h"
#include "tests/support/TestHome.h"
#include "tests/support/TestPortal.h"

namespace {

// Members are constructed in declaration order and destroyed in reverse, so the test home and
// portal exist before the app and outlive it.
class CandidateSourceTest : public testing::Test {
  protected:
    void SetUp() override {
        // Done before OnInit, so whatever OnInit sets up already sees the portal.
        portal.PointProgramHere();
        ASSERT_TRUE(app.OnInit());
        FeedText feed;
        // A title with a non-ASCII letter, so the first test can check how the stored title
        // encodes it.
        feed.title = "Obcy kanał";
        portal.Serve("/feed.xml", feed.Build());
    }
    void TearDown() override {
        app.OnExit();
        // Closed after OnExit so the next test opens its configuration anew.
        CloseAppConfig();
    }
    ChannelList& list() { return app.channelList; }

    TestHome home;
    TestPortal portal;
    RecordingApp app;
};

TEST_F(CandidateSourceTest, AFeedThatReadsAsRssBecomesAUserChannel) {
    FeedText empty;
    empty.items = 0;  // nothing new in it: the update reports it unchanged
    portal.Serve("/empty.xml", empty.Build());
    // Both feeds must be accepted, one with items and one the update reports unchanged, so
    // acceptance does not depend on new content.
    for (const char* path : {"/feed.xml", "/empty.xml"}) {
        SCOPED_TRACE(path);
        const int before = list().Count();
        ASSERT_TRUE(TestCandidateSource(list(), portal.Url(path)));
        ASSERT_EQ(list().Count(), before + 1);
        const Channel& added = *list().channels.back();
        EXPECT_EQ(added.url, portal.Url(path));
        EXPECT_EQ(added.state, CHANNEL_USER);
        // Every channel accepted here carries the label "test".
        EXPECT_EQ(added.label, "test");
        // The urlMap entry points at the very Channel object appended to the list.
        EXPECT_EQ(list().urlMap.at(portal.Url(path)), &added);
    }
    EXPECT_EQ(list().channels.back()->items.size(), 0u);
    // The first feed's title is kept with its non-ASCII letter as the single byte spelled out
    // here, not as the UTF-8 text the portal served.
    EXPECT_EQ(list().channels[list().Count() - 2]->title, "Obcy kana\xb3");
}

TEST_F(CandidateSourceTest, AFeedAlreadyFollowedIsDownloadedAndAddsNothing) {
    ASSERT_TRUE(TestCandidateSource(list(), portal.Url("/feed.xml")));
    const ChannelPtr first = list().channels.back();
    const int count = list().Count();
    // Hits taken before the second call show that it downloads again even though the URL is
    // already followed.
    const int hits = portal.Hits("/feed.xml");

    EXPECT_TRUE(TestCandidateSource(list(), portal.Url("/feed.xml")));
    EXPECT_EQ(portal.Hits("/feed.xml"), hits + 1);
    EXPECT_EQ(list().Count(), count);
    EXPECT_EQ(list().channels.back(), first);
    EXPECT_EQ(list().urlMap.at(portal.Url("/feed.xml")), first.get());
}

TEST_F(CandidateSourceTest, WhatIsNotAReadableFeedIsRefused) {
    portal.Serve("/page.html", "<html><body>To nie jest RSS</body></html>");
    // An empty body with status 500.
    portal.Serve("/broken.xml", "", 500);
    struct Case {
        const char* name;
        std::string url;
    } cases[] = {
        {"not RSS", portal.Url("/page.html")},
        {"missing", portal.Url("/nothing.xml")},
        {"server error", portal.Url("/broken.xml")},
        {"the hint text", "Tu podaj adres konkretnego serwisu RSS"},
        {"not http", "file:///etc/passwd"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int count = list().Count();
        EXPECT_FALSE(TestCandidateSource(list(), c.url));
        EXPECT_EQ(list().Count(), count);
        // A refused URL must not be left in urlMap either.
        EXPECT_EQ(list().urlMap.count(c.url), 0u);
    }
}

TEST_F(CandidateSourceTest, TheUrlIsTakenExactlyAsGiven) {
    const std::string padded = " " + portal.Url("/feed.xml") + " ";
    EXPECT_FALSE(TestCandidateSource(list(), padded));
    // FindChannel answers 0 here, the value it gives for a URL not in the list.
    EXPECT_EQ(list().FindChannel(portal.Url("/feed.xml")), 0);
}

// TrimmedAddress strips spaces, tabs, CR and LF at both ends only; inner blanks stay, and an
// all-blank input gives an empty string.
TEST_F(CandidateSourceTest, ATypedAddressLosesTheBlanksAroundIt) {
    struct Case {
        const char* typed;
        const char* trimmed;
    } cases[] = {
        {"http://a.example/rss", "http://a.example/rss"},
        {"  http://a.example/rss \t\r\n", "http://a.example/rss"},
        {"http://a.example/a b", "http://a.example/a b"},
        {" \t ", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrimmedAddress(c.typed), c.trimmed) << "[" << c.typed << "]";
    }

    // A pasted address with a blank after it is accepted once trimmed.
    const std::string pasted = portal.Url("/feed.xml") + " \n";
    // Trimming is the caller's step; only the trimmed text is accepted.
    ASSERT_TRUE(TestCandidateSource(list(), TrimmedAddress(pasted)));
    EXPECT_NE(list().FindChannel(portal.Url("/feed.xml")), 0);
}

}  // namespace
