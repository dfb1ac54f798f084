/*
 * Drives the channel list of a started RecordingApp against a local TestPortal, which serves the
 * alert feed, four built-in feeds, a banner page and a statistics URL. A test may first write the
 * configuration text with Configure, and then Start runs OnInit. TearDown runs OnExit only if
 * Start succeeded, and it always closes the configuration. Tests cover loading, saving and editing
 * the list, what a refresh cycle (RefreshAll) fetches and sets, and how built-in pairs share
 * items. Other tests cover how a cycle behaves when event handlers re-enter the list while a
 * download waits, driven by wxTimers inside RunLoopUntil's event loop.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/config.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "app/ConfigKeys.h"
#include "tests/support/FakeWindows.h"
#include "tests/support/FeedText.h"
#include "tests/support/TestHome.h"
#include "tests/support/TestPortal.h"

namespace fs = std::filesystem;

namespace {

// Listed in channel order; SetUp serves each with five items whose links are prefixed by its own
// path, so items of different feeds never share a link.
const char* const kBuiltinPaths[] = {"/pub/rss/topnews.xml", "/pub/rss/news.xml",
                                     "/pub/rss/topsport.xml", "/pub/rss/sport.xml"};

class ChannelsTest : public testing::Test {
  protected:
    void SetUp() override {
        portal.PointProgramHere();
        // One item only, so alert notices can be counted per link.
        ServeFeed("/pub/rss/alert.xml", 1, "alert");
        for (const char* path : kBuiltinPaths) {
            ServeFeed(path, 5, path);
        }
        // The trailing marker carries the height 75 that the banner test reads back.
        portal.Serve("/aliasy/banB.jsp", "<div>baner</div><!--h=75-->");
        // Answered from the start so the statistics hit succeeds on the first cycle; the
        // statistics test removes it to force failures.
        portal.Serve("/aliasy/statsB.jsp?sarg=int", "ok");
    }
    void TearDown() override {
        // OnExit only after a successful OnInit.
        if (started) {
            app.OnExit();
        }
        CloseAppConfig();
    }

    // Replaces the whole configuration file, so it must run before Start for OnInit to read it.
    void Configure(const std::string& text) { WriteFileText(home.ConfigFile(), text); }
    void Start() {
        // An ASSERT inside a void helper returns from Start only, leaving started false so
        // TearDown skips OnExit.
        ASSERT_TRUE(app.OnInit());
        started = true;
    }
    void ServeFeed(const std::string& path, int items, const std::string& prefix,
                   const std::string& imageUrl = "") {
        FeedText feed;
        feed.items = items;
        feed.itemPrefix = "http://example.org/" + prefix + "/";
        feed.imageUrl = imageUrl;
        portal.Serve(path, feed.Build());
    }
    ChannelList& list() { return app.channelList; }
    // Each channel's state in list order, compared against literal vectors.
    std::vector<int> States() {
        std::vector<int> states;
        for (const ChannelPtr& channel : list().channels) {
            states.push_back(channel->state);
        }
        return states;
    }
    // Adds user channels served by the portal at /user/N.xml.
    void AddUserFeeds(int count, int items = 4) {
        for (int n = 0; n < count; ++n) {
            const std::string path = "/user/" + std::to_string(n) + ".xml";
            ServeFeed(path, items, "user" + std::to_string(n));
            // Added straight to the list, so nothing downloads until a cycle or an Update; the
            // first one lands at index 5, after the alert and the four built-ins.
            list().AddUserChannel(std::make_shared<Channel>(portal.Url(path), "", CHANNEL_USER));
        }
    }

    TestHome home;
    TestPortal portal;
    RecordingApp app;
    bool started = false;
};

}  // namespace

TEST_F(ChannelsTest, LoadingBuildsTheFixedLayout) {
    Start();
    // The alert sits at index 0 and the built-ins at 1 to 4 in kBuiltinPaths order; builtinMains
    // holds 1 and 3, the first index of each pair.
    EXPECT_EQ(States(), (std::vector<int>{10, 11, 15, 11, 15}));
    EXPECT_EQ(list().builtinMains, ",1,,3,");
    EXPECT_EQ(list().channels[0]->url, AlertFeedUrl);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list().channels[i + 1]->url, BuiltinFeedUrls[i]);
    }
    // FindChannel gives 0 both for the alert at index 0 and for an unknown URL, so 0 alone does
    // not tell them apart.
    EXPECT_EQ(list().FindChannel(AlertFeedUrl), 0);
    EXPECT_EQ(list().FindChannel(BuiltinFeedUrls[2]), 3);
    EXPECT_EQ(list().FindChannel("http://nowhere/"), 0);
}

TEST_F(ChannelsTest, SportOnlyDisablesTheNewsPair) {
    Configure("kanalStartowyNr=1\n");
    Start();
    // The news pair's states drop to 0 and the first tab moves to 3, yet builtinMains keeps both
    // indexes.
    EXPECT_EQ(States(), (std::vector<int>{10, 0, 0, 11, 15}));
    EXPECT_EQ(list().builtinMains, ",1,,3,");
    EXPECT_EQ(list().firstTab, 3);
}

TEST_F(ChannelsTest, UserChannelsLoadInSavedOrderWithoutDuplicates) {
    Configure("[BROLAVEKRSS]\n3=http://b/\n1=http://a/\n2=http://b/\n4=" + BuiltinFeedUrls[0] +
              "\n5=http://c/?x=$HOME\n");
    Start();
    // Five fixed channels plus b, a and c make 8.
    ASSERT_EQ(list().Count(), 8);
    EXPECT_EQ(list().channels[5]->url, "http://b/");
    EXPECT_EQ(list().channels[6]->url, "http://a/");
    EXPECT_EQ(list().channels[7]->url, "http://c/?x=$HOME");
    EXPECT_EQ(list().channels[7]->state, CHANNEL_USER);
}

// Blanks around keys and values and a negative key all load; addresses come out trimmed and in
// file order, and the same holds after a save and a reload from empty.
TEST_F(ChannelsTest, HandEditedEntriesLoadWithTheirAddressesAndSurviveSaving) {
    struct Row {
        const char* line;
        const char* url;
    } rows[] = {
        {"7 = http://a/", "http://a/"},
        {"  8=http://b/", "http://b/"},
        {"\t9\t=\thttp://c/", "http://c/"},
        {"10=http://d/  ", "http://d/"},
        {"  -11  =  http://e/?q=1  ", "http://e/?q=1"},
        {"12=http://f/", "http://f/"},
    };
    std::string group = "[BROLAVEKRSS]\n";
    for (const Row& row : rows) {
        group += std::string(row.line) + "\n";
    }
    Configure(group);
    Start();
    std::vector<std::string> expected;
    for (const Row& row : rows) {
        expected.push_back(row.url);
    }
    auto userUrls = [&] {
        std::vector<std::string> urls;
        for (int i = FIRST_USER_CHANNEL; i < list().Count(); ++i) {
            urls.push_back(list().channels[i]->url);
        }
        return urls;
    };
    EXPECT_EQ(userUrls(), expected);

    // Saved and loaded again, every channel is still there with its address.
    list().SaveChannels();
    // All three members are cleared so LoadChannels rebuilds from the saved file alone.
    list().urlMap.clear();
    list().builtinMains.clear();
    list().channels.clear();
    list().LoadChannels(false);
    EXPECT_EQ(userUrls(), expected);
}

TEST_F(ChannelsTest, SavingWritesAFreshGroupInListOrder) {
    Start();
    list().AddUserChannel(std::make_shared<Channel>("http://z/", "", CHANNEL_USER));
    list().AddUserChannel(std::make_shared<Channel>("http://a/", "", CHANNEL_USER));
    // A URL already in the list is refused with ADD_DUPLICATE and not saved twice.
    EXPECT_EQ(list().AddUserChannel(std::make_shared<Channel>("http://a/", "", CHANNEL_USER)),
              ADD_DUPLICATE);
    list().SaveChannels();
    // On disk at once, in list order, and no temporary group left.
    const std::string file = ReadFileText(home.ConfigFile());
    // Each entry's key is the decimal HashString of its URL, so finding both lines and their
    // positions checks content and order at once.
    const size_t z = file.find(std::to_string(HashString("http://z/")) + "=http://z/");
    const size_t a = file.find(std::to_string(HashString("http://a/")) + "=http://a/");
    ASSERT_NE(z, std::string::npos);
    ASSERT_NE(a, std::string::npos);
    EXPECT_LT(z, a);
    // The temporary group used while saving must be gone from the file.
    EXPECT_EQ(file.find("BROLAVEKRSS_tmp"), std::string::npos);

    // Index 6 goes first so that index 5 still names the z channel when it is removed.
    list().RemoveChannel(6);
    list().RemoveChannel(5);
    list().SaveChannels();
    // With no user channels left, saving drops the group both in memory and on disk.
    EXPECT_FALSE(AppConfig->HasGroup(Key::ChannelGroup));
    EXPECT_EQ(ReadFileText(home.ConfigFile()).find("BROLAVEKRSS"), std::string::npos);
}

TEST_F(ChannelsTest, RemovingDeletesTheChannelsFilesButNotItsPicture) {
    Start();
    AddUserFeeds(3);
    // Index 6 is the middle of the three user channels at 5, 6 and 7.
    Channel& victim = *list().channels[6];
    const std::string xml = victim.GetCacheFileName("xml", "");
    const std::string htm = victim.GetCacheFileName("htm", "");
    const std::string gif = victim.GetCacheFileName("gif", "");
    const std::string picture = victim.GetCacheFileName("jpg", "Z");
    for (const std::string& path : {xml, htm, gif, picture}) {
        WriteFileText(path, "x");
    }
    const std::string movedUrl = list().channels[7]->url;

    EXPECT_EQ(list().RemoveChannel(6), REMOVE_OK);
    EXPECT_FALSE(fs::exists(xml));
    EXPECT_FALSE(fs::exists(htm));
    EXPECT_FALSE(fs::exists(gif));
    // The file named with "jpg" and "Z" survives while the other three cache files of the channel
    // are deleted.
    EXPECT_TRUE(fs::exists(picture));
    ASSERT_EQ(list().Count(), 7);
    // Channels after the removed one shift down by one index.
    EXPECT_EQ(list().channels[6]->url, movedUrl);

    // Indexes outside the user channels remove nothing.
    for (int index : {-1, 0, 4, 7}) {
        EXPECT_EQ(list().RemoveChannel(index), REMOVE_OK);
    }
    EXPECT_EQ(list().Count(), 7);
}

TEST_F(ChannelsTest, FirstCycleBringsNewContentAndTheSecondNone) {
    Start();
    AddUserFeeds(1);
    EXPECT_EQ(list().RefreshAll(), REFRESH_DONE);
    for (const ChannelPtr& channel : list().channels) {
        EXPECT_TRUE(channel->loaded) << channel->url;
        EXPECT_FALSE(channel->seenItems.empty()) << channel->url;
    }
    EXPECT_EQ(States(), (std::vector<int>{10, 11, 15, 11, 15, 12}));
    // After one cycle every channel is loaded and has seen items, and the list counts as
    // connected.
    EXPECT_TRUE(list().connected);

    Channel& user = *list().channels[5];
    EXPECT_EQ(user.newItems.size(), 4u);
    // An unchanged update leaves newItems as it was rather than emptying it.
    EXPECT_EQ(user.Update(UPDATE_PLAIN), FEED_UNCHANGED);
    EXPECT_EQ(user.newItems.size(), 4u);

    ServeFeed("/user/0.xml", 5, "user0");  // one more item
    EXPECT_EQ(user.Update(UPDATE_PLAIN), FEED_NEW_CONTENT);
    EXPECT_EQ(user.newItems.size(), 5u);
}

// The parse in the program: the first item's picture comes through the channel list's
// download, and links to the portal's own pages carry the configured tag.
TEST_F(ChannelsTest, AnUpdateFetchesTheFirstPictureAndTagsThePortalsLinks) {
    portal.Serve("/foto/1.jpg", "JPEG bytes");
    // Two items: the first links to the portal and carries a picture enclosure, the second links
    // elsewhere.
    portal.Serve("/user/0.xml", "<rss><channel><title>K</title><item><title>A</title><link>" +
                                    portal.Url("/a") + "</link><enclosure url=\"" +
                                    portal.Url("/foto/1.jpg") +
                                    "\" description=\"Fot.\"/></item>"
                                    "<item><title>B</title><link>http://example.org/b</link></item>"
                                    "</channel></rss>");
    Configure("bv=4321\n");
    Start();
    list().AddUserChannel(std::make_shared<Channel>(portal.Url("/user/0.xml"), "", CHANNEL_USER));
    Channel& user = *list().channels[5];
    ASSERT_EQ(user.Update(UPDATE_PLAIN), FEED_NEW_CONTENT);
    ASSERT_EQ(user.items.size(), 2u);
    // The picture was downloaded during Update and its bytes stored in the item's image file.
    EXPECT_EQ(ReadFileText(user.items[0].imageFile), "JPEG bytes");
    // Only the link on the portal gets the configured value appended as a query; the outside link
    // is untouched.
    EXPECT_EQ(user.items[0].link, portal.Url("/a") + "?bv=4321");
    EXPECT_EQ(user.items[1].link, "http://example.org/b");
}

// With 20 main and 30 partner items, the main ends with 50 (its own 20, then the partner's 30) and
// the partner with 31 (the main's first item, then its own 30), so partner[0] matches main[0] and
// main[20] matches partner[1].
TEST_F(ChannelsTest, PairExchangeNeverRepeatsCopies) {
    ServeFeed("/pub/rss/topnews.xml", 20, "top");
    ServeFeed("/pub/rss/news.xml", 30, "all");
    Start();
    Channel& main = *list().channels[1];
    Channel& partner = *list().channels[2];
    // Two cycles give the same sizes, so copies taken in one cycle are not added again in the
    // next.
    for (int cycle = 0; cycle < 2; ++cycle) {
        list().RefreshAll();
        ASSERT_EQ(main.items.size(), 50u);
        ASSERT_EQ(partner.items.size(), 31u);
        EXPECT_EQ(partner.items[0].link, main.items[0].link);
        EXPECT_EQ(main.items[20].link, partner.items[1].link);
    }
    // Both feeds fail: nothing is rebuilt, and still no copy is held twice.
    portal.Serve("/pub/rss/topnews.xml", "", 500);
    portal.Serve("/pub/rss/news.xml", "", 500);
    // Two failed cycles leave both lists exactly as the last good rebuild made them.
    list().RefreshAll();
    list().RefreshAll();
    EXPECT_EQ(main.items.size(), 50u);
    EXPECT_EQ(partner.items.size(), 31u);
}

TEST_F(ChannelsTest, MainWithoutImageSetsFreshNewsAtEveryUpdate) {
    Start();
    list().RefreshAll();
    EXPECT_TRUE(list().freshNews);
    list().freshNews = false;
    list().RefreshAll();  // unchanged, still no image file
    // With no image file on the main channel, even an unchanged cycle sets freshNews again.
    EXPECT_TRUE(list().freshNews);
}

TEST_F(ChannelsTest, MainWithImageSetsFreshNewsOnlyOnNewContent) {
    portal.Serve("/logo.gif", "GIF89a");
    ServeFeed("/pub/rss/topnews.xml", 5, "top", portal.Url("/logo.gif"));
    ServeFeed("/pub/rss/topsport.xml", 5, "topsport", portal.Url("/logo.gif"));
    Start();
    list().RefreshAll();
    EXPECT_TRUE(list().freshNews);
    // The image URL in the main feed was downloaded to the channel's imageFile.
    EXPECT_TRUE(fs::exists(list().channels[1]->imageFile));
    EXPECT_GE(portal.Hits("/i/px.gif"), 1);
    list().freshNews = false;
    list().RefreshAll();
    // Now that the image file exists, an unchanged cycle leaves freshNews false.
    EXPECT_FALSE(list().freshNews);
}

TEST_F(ChannelsTest, UserFeedThatStopsBeingRssKeepsItsItems) {
    Start();
    AddUserFeeds(1);
    list().RefreshAll();
    Channel& user = *list().channels[5];
    ASSERT_EQ(user.items.size(), 4u);
    portal.Serve("/user/0.xml", "<html><body>Przerwa techniczna</body></html>");
    // A page that is not RSS marks the channel unavailable but keeps its four items and saves the
    // page as the channel's htm cache file.
    EXPECT_EQ(user.Update(UPDATE_PLAIN), FEED_NOT_RSS);
    EXPECT_EQ(user.state, CHANNEL_UNAVAILABLE);
    EXPECT_EQ(user.items.size(), 4u);
    EXPECT_TRUE(fs::exists(user.GetCacheFileName("htm", "")));

    portal.Remove("/user/0.xml");
    // A failed download leaves the channel unavailable.
    EXPECT_EQ(user.Update(UPDATE_PLAIN), FEED_DOWNLOAD_FAILED);
    EXPECT_EQ(user.state, CHANNEL_UNAVAILABLE);
}

TEST_F(ChannelsTest, AllFeedsDownMeansNotConnectedUnlessAPairIsSwitchedOff) {
    for (const std::string path :
         {"/pub/rss/alert.xml", "/pub/rss/topnews.xml", "/pub/rss/news.xml",
          "/pub/rss/topsport.xml", "/pub/rss/sport.xml"}) {
        portal.Remove(path);
    }
    Start();
    list().RefreshAll();
    EXPECT_FALSE(list().connected);
    // Losing the connection updates the tray at least once.
    EXPECT_GE(app.trayUpdates, 1);

    // With channel 3 disabled, the next cycle reports connected although every fixed feed still
    // fails.
    list().channels[3]->state = CHANNEL_DISABLED;  // the sport pair switched off
    list().RefreshAll();
    EXPECT_TRUE(list().connected);
}

TEST_F(ChannelsTest, BannerHeightAndItsHourlyRefresh) {
    Start();
    list().RefreshAll();
    EXPECT_EQ(list().bannerHeight, 75);
    EXPECT_EQ(portal.Hits("/aliasy/banB.jsp"), 1);
    list().RefreshAll();
    // A second cycle within the hour does not fetch the banner again.
    EXPECT_EQ(portal.Hits("/aliasy/banB.jsp"), 1);

    portal.Serve("/aliasy/banB.jsp", "<div>bez wysokości</div><!--h=-->");
    // Moving bannerTime back by 60 minutes makes the next cycle treat the hour as passed.
    list().bannerTime -= wxTimeSpan::Minutes(60);
    list().RefreshAll();
    EXPECT_EQ(portal.Hits("/aliasy/banB.jsp"), 2);
    // A page with no height in its marker keeps the previous height, while baner.htm still takes
    // the new text.
    EXPECT_EQ(list().bannerHeight, 75);
    EXPECT_EQ(ReadFileText(FilesDir + "baner.htm"), "<div>bez wysokości</div><!--h=-->");
}

TEST_F(ChannelsTest, StatisticsHitIsRetriedUntilItSucceeds) {
    // StatsSent is reset here, before Start, so this test begins with no statistics hit recorded.
    StatsSent = false;
    portal.Remove("/aliasy/statsB.jsp?sarg=int");
    Start();
    list().RefreshAll();
    list().RefreshAll();
    // Each failed cycle retries, one hit per cycle.
    EXPECT_EQ(portal.Hits("/aliasy/statsB.jsp?sarg=int"), 2);
    EXPECT_FALSE(StatsSent);
    portal.Serve("/aliasy/statsB.jsp?sarg=int", "ok");
    list().RefreshAll();
    list().RefreshAll();
    // The third cycle succeeds and sets StatsSent; the fourth makes no hit, so the count stops at
    // 3.
    EXPECT_EQ(portal.Hits("/aliasy/statsB.jsp?sarg=int"), 3);
    EXPECT_TRUE(StatsSent);
}

TEST_F(ChannelsTest, AlertNoticeOncePerLink) {
    Start();
    list().RefreshAll();
    // One notice carrying the first item's link, and the alert's newItems is emptied once noticed.
    ASSERT_EQ(app.notices.size(), 1u);
    EXPECT_EQ(app.notices[0], "http://example.org/alert/0");
    EXPECT_TRUE(list().channels[0]->newItems.empty());

    // The same first item again: no second notice.
    list().channels[0]->seenItems.clear();
    // With seenItems cleared the item counts as new again, but its link was already noticed, so it
    // stays in newItems instead.
    list().RefreshAll();
    EXPECT_EQ(app.notices.size(), 1u);
    EXPECT_FALSE(list().channels[0]->newItems.empty());

    // Notices switched off: new items accumulate.
    WriteNumber(Key::Notify, 0);
    ServeFeed("/pub/rss/alert.xml", 1, "alert2");
    list().RefreshAll();
    EXPECT_EQ(app.notices.size(), 1u);
    // With notices off, the new item joins the earlier one: 2 new items, no new notice.
    EXPECT_EQ(list().channels[0]->newItems.size(), 2u);
}

TEST_F(ChannelsTest, CycleRewritesTheTopPageAndLoadsItOnlyWhenShown) {
    Start();
    AddUserFeeds(1);
    // Index 5 is the user channel added just above.
    list().selectedChannel = 5;
    app.ShowMain();
    list().RefreshAll();
    ASSERT_FALSE(app.main.top.urls.empty());
    // The cycle loads gora_plik.htm into the top pane of the shown main window and the banner into
    // the bottom pane.
    EXPECT_NE(app.main.top.urls.back().find("gora_plik.htm"), std::string::npos);
    EXPECT_FALSE(app.main.bottom.urls.empty());  // the banner came in this cycle

    app.main.shown = false;
    app.main.top.urls.clear();
    app.main.bottom.urls.clear();
    list().RefreshAll();
    EXPECT_TRUE(app.main.top.urls.empty());
    // Hidden, the window's panes load nothing, yet the page file is still rewritten.
    EXPECT_TRUE(fs::exists(FilesDir + "gora_plik.htm"));
}

TEST_F(ChannelsTest, BusyCycleAnswersAtOnce) {
    Start();
    list().refreshing = true;
    // A busy flag makes RefreshAll answer at once, before any download.
    EXPECT_EQ(list().RefreshAll(), REFRESH_BUSY);
    EXPECT_EQ(portal.Hits("/pub/rss/alert.xml"), 0);
    // Restored so teardown does not meet a cycle marked as running.
    list().refreshing = false;
}

TEST_F(ChannelsTest, StartChannelChoiceSetsAndRefreshesPairs) {
    Start();
    app.ApplyStartChannel(START_NEWS);
    // START_NEWS sets the sport pair to state 0 and refreshes only the news pair.
    EXPECT_EQ(States(), (std::vector<int>{10, 11, 15, 0, 0}));
    EXPECT_EQ(portal.Hits("/pub/rss/topnews.xml"), 1);
    EXPECT_EQ(portal.Hits("/pub/rss/topsport.xml"), 0);
    app.ApplyStartChannel(START_NEWS);
    // Applying the same choice again still refreshes the news pair.
    EXPECT_EQ(portal.Hits("/pub/rss/topnews.xml"), 2);
    app.ApplyStartChannel(START_BOTH);
    EXPECT_EQ(States(), (std::vector<int>{10, 11, 15, 11, 15}));
    // START_BOTH brings back the sport pair's states and fetches it.
    EXPECT_EQ(portal.Hits("/pub/rss/topsport.xml"), 1);
}

namespace {

// Runs the event loop until `done` or ten seconds, whichever comes first.
void RunLoopUntil(const std::function<bool()>& done) {
    // A nested loop from the app's traits, so timers fire inside a test body.
    std::unique_ptr<wxEventLoopBase> loop(wxTheApp->GetTraits()->CreateEventLoop());
    wxTimer check;
    check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // Checked every 20 ms; the loop ends on the first tick where done holds.
        if (done()) {
            loop->ScheduleExit();
        }
    });
    wxTimer watchdog;
    watchdog.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop->ScheduleExit(); });
    check.Start(20);
    // The watchdog ends the loop after ten seconds, so a cycle that never returns fails the test's
    // expectations instead of hanging it.
    watchdog.StartOnce(10000);
    loop->Run();
}

}  // namespace

TEST_F(ChannelsTest, ChannelRemovedWhileTheCycleWaitsInADownload) {
    Start();
    AddUserFeeds(3);
    // The 600 ms delay keeps the cycle waiting in the download of index 6 when the 250 ms timer
    // fires.
    portal.Delay("/user/1.xml", 600);
    // Held so the removed channel can still be asked for its cache file names after the list drops
    // it.
    const ChannelPtr removed = list().channels[6];
    // Stays 0 until the first cycle returns; RunLoopUntil waits on that.
    int result = 0;
    int nested = 0;

    wxTimer startCycle;
    startCycle.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { result = list().RefreshAll(); });
    wxTimer meddle;
    meddle.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // Reentering while the first cycle waits must answer REFRESH_BUSY.
        nested = list().RefreshAll();  // a second cycle while the first one waits
        list().RemoveChannel(6);
        list().SaveChannels();
    });
    startCycle.StartOnce(10);
    meddle.StartOnce(250);
    RunLoopUntil([&] { return result != 0; });

    EXPECT_EQ(result, REFRESH_DONE);
    EXPECT_EQ(nested, REFRESH_BUSY);
    // Eight channels less the removed one leave 7, with the former index 7 moved to 6.
    ASSERT_EQ(list().Count(), 7);
    EXPECT_EQ(list().channels[6]->url, portal.Url("/user/2.xml"));
    EXPECT_EQ(list().channels[6]->state, CHANNEL_USER);
    // The download that finished after the removal must not leave cache files for the removed
    // channel.
    EXPECT_FALSE(fs::exists(removed->GetCacheFileName("xml", "")));
    EXPECT_FALSE(fs::exists(removed->GetCacheFileName("htm", "")));
}

TEST_F(ChannelsTest, ShowingTheChannelListSavesAndLoadsItsPage) {
    Start();
    AddUserFeeds(2);
    list().RefreshAll();
    RecordingPane pane;
    list().ShowChannelList(&pane);
    // The page is saved and loaded into the pane as a single URL.
    ASSERT_EQ(pane.urls.size(), 1u);
    EXPECT_NE(pane.urls[0].find("listaKanalow.htm"), std::string::npos);
    const std::string page = ReadFileText(list().listPagePath + ".htm");
    EXPECT_NE(page.find("wcmd://0/6"), std::string::npos);  // remove the second user channel
    EXPECT_NE(page.find("wcmd://5/0"), std::string::npos);  // room to add one more
    // Saved as shown.
    EXPECT_NE(ReadFileText(home.ConfigFile()).find(portal.Url("/user/1.xml")), std::string::npos);
}

TEST_F(ChannelsTest, ChannelAddedAgainWhileItsOldOneDownloadsKeepsItsFiles) {
    Start();
    AddUserFeeds(3);
    // The delay holds the cycle in the old channel's download while the same URL is removed and
    // added again.
    portal.Delay("/user/1.xml", 600);
    const std::string url = portal.Url("/user/1.xml");
    int result = 0;

    wxTimer startCycle;
    startCycle.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { result = list().RefreshAll(); });
    wxTimer readd;
    readd.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        list().RemoveChannel(6);
        list().AddUserChannel(std::make_shared<Channel>(url, "", CHANNEL_USER));
        list().SaveChannels();
    });
    startCycle.StartOnce(10);
    readd.StartOnce(250);
    RunLoopUntil([&] { return result != 0; });

    EXPECT_EQ(result, REFRESH_DONE);
    // Eight channels, less one removed, plus one re-added make 8, and the new one sits last at
    // index 7.
    ASSERT_EQ(list().Count(), 8);
    const Channel& added = *list().channels[7];
    EXPECT_EQ(added.url, url);
    // The files are the feed's, which the new channel shows.
    EXPECT_TRUE(fs::exists(added.GetCacheFileName("xml", "")));
    EXPECT_TRUE(fs::exists(added.GetCacheFileName("htm", "")));
}

TEST_F(ChannelsTest, RefreshDueWhileAnotherDownloadWaitsComesAfterIt) {
    Start();
    const char* const alert = "/pub/rss/alert.xml";
    // Another download (a source being tried, say) waits on a slow server for about a
    // second, handling events meanwhile; the refresh falls due during it.
    portal.Serve("/wolny.xml", std::string(20, 'x'));
    // Twenty bytes at 50 ms each keep Download waiting about a second.
    portal.Drip("/wolny.xml", 50);
    const int before = portal.Hits(alert);
    int cycleHitsDuringIt = -1;
    wxTimer tryASource;
    tryASource.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // A one-shot of 20 ms falls due well inside that wait.
        app.refreshTimer->Start(20, wxTIMER_ONE_SHOT);
        EXPECT_TRUE(list().Download(FilesDir + "wolny.xml", portal.Url("/wolny.xml")));
        // Counted right after Download returns, before the loop regains control.
        cycleHitsDuringIt = portal.Hits(alert) - before;
    });
    tryASource.StartOnce(10);
    RunLoopUntil([&] { return portal.Hits(alert) > before; });

    // The cycle did not run inside the other download's wait, but once it had ended.
    EXPECT_EQ(cycleHitsDuringIt, 0);
    EXPECT_GT(portal.Hits(alert), before);
    // After the cycle the refresh timer is rearmed with the regular interval and keeps running.
    EXPECT_EQ(app.refreshTimer->GetInterval(), REFRESH_INTERVAL_MS);
    EXPECT_TRUE(app.refreshTimer->IsRunning());
}

TEST_F(ChannelsTest, EndAskedDuringTheCycleStopsItThere) {
    Start();
    AddUserFeeds(3);
    // A byte a second: the download would last past its deadline.
    portal.Drip("/user/0.xml", 1000);
    // Counted after Start, so banner hits made before this cycle are left out.
    const int banners = portal.Hits("/aliasy/banB.jsp");
    int result = 0;

    wxTimer startCycle;
    startCycle.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { result = list().RefreshAll(); });
    wxTimer askToEnd;
    askToEnd.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // Polls every 20 ms until the slow download has been requested, then asks once for the
        // end.
        if (portal.Hits("/user/0.xml") > 0) {
            askToEnd.Stop();
            app.RequestEnd();
        }
    });
    startCycle.StartOnce(10);
    askToEnd.Start(20);
    RunLoopUntil([&] { return result != 0; });

    // The cut cycle fails, clears its busy flag and fetches neither the later user feeds nor the
    // banner.
    EXPECT_EQ(result, REFRESH_FAILED);
    EXPECT_FALSE(list().refreshing);
    // Nothing after the cut download was fetched.
    EXPECT_EQ(portal.Hits("/user/1.xml"), 0);
    EXPECT_EQ(portal.Hits("/user/2.xml"), 0);
    EXPECT_EQ(portal.Hits("/aliasy/banB.jsp"), banners);
}
