/*
 * Tests the conversion of feed text for display and the ticker bar built through the TickerBarTest
 * fixture. The fixture's helpers add channels, point the ticker cursor at a channel and item,
 * write stored settings and make the bar, which they keep in slot. The bar tests check where a new
 * bar stands, how wide its headline is, what each shown item puts in the headline, link and
 * tooltip, when an item counts as seen, how the timer steps, and what closing leaves behind.
 */
#include <gtest/gtest.h>

#include "app/ConfigKeys.h"
#include "tests/gui/support/TickerBarKit.h"
#include "tests/support/FeedText.h"
#include "ui/DisplayText.h"

namespace {

// Each input is raw bytes read as code page 1250 with entities decoded, compared with the UTF-8
// text in the second column; the input goes into the trace so a failing case names itself.
TEST(DisplayText, ShowsFeedTextAsAPersonReadsIt) {
    struct Case {
        std::string cp1250;
        const char* shown;
    } cases[] = {
        {"Kot &amp; Pies", "Kot & Pies"},
        {"Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1", "Zażółć gęślą jaźń"},
        {"Cena 5&#8364; &#x201E;dzi&#347;&#x201D;", "Cena 5€ „dziś”"},
        {"&lt;b&gt; &quot;x&quot; &nbsp;&hellip;", "<b> \"x\" \u00A0…"},
        // One level only, as the pages decode it; what is no reference stays as it is.
        {"&amp;amp; &foo; & ;", "&amp; &foo; & ;"},
        {"\n\t  Mecz \r\n  o   puchar\n", "Mecz o puchar"},
        // A byte that code page 1250 does not define, and references to no character.
        {"a\x81"
         "b",
         "a\uFFFD"
         "b"},
        {"x&#xD800;y&#x110000;z", "x\uFFFDy\uFFFDz"},
        {"a\x01&#7;b", "ab"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayText(c.cp1250), Utf8(c.shown)) << c.cp1250;
    }
}

// Tags are dropped, a line break becomes a space, and a lone "<" that opens no tag stays as text.
TEST(DisplayText, DescriptionsLoseTheirMarkup) {
    EXPECT_EQ(PlainTextOf("<p>Akapit z <b>pogrubieniem</b><br/>i &quot;cytatem&quot;</p>"),
              Utf8("Akapit z pogrubieniem i \"cytatem\""));
    EXPECT_EQ(PlainTextOf("<img src=\"http://x/a.jpg\">Gol w 90. minucie"),
              Utf8("Gol w 90. minucie"));
    EXPECT_EQ(PlainTextOf("a < b"), Utf8("a < b"));
}

using TickerBarDisplayTest = TickerBarTest;

// Nothing is stored, so the bar takes its default place (200, 0) and size 450 by 18.
TEST_F(TickerBarDisplayTest, MadeHiddenAtTheStoredPlaceWithItsTickerRunning) {
    AddChannel("Kraj", {});
    ASSERT_NE(MakeBar(), nullptr);
    EXPECT_FALSE(slot->IsShown());
    EXPECT_EQ(slot->GetPosition(), wxPoint(200, 0));
    EXPECT_EQ(slot->GetSize(), wxSize(450, 18));
    EXPECT_EQ(slot->GetId(), ID_TICKER_BAR);
    EXPECT_EQ(slot->GetName(), "brolavekpasek");
    EXPECT_EQ(slot->GetTitle(), "Brolavek");
    EXPECT_TRUE(slot->GetWindowStyleFlag() & wxSTAY_ON_TOP);
    EXPECT_TRUE(slot->GetIcon().IsOk());
    EXPECT_TRUE(slot->IsTickerRunning());
    EXPECT_EQ(slot->TickerPeriod(), TICKER_INTERVAL_MS);
    // The cursor's channel has no items yet.
    EXPECT_EQ(slot->Headline()->GetLabel(), Utf8("  Trwa ściąganie wiadomości..."));
    // As high as its font's line needs, within the bar.
    const wxRect headline = slot->Headline()->GetRect();
    EXPECT_EQ(headline.x, 80);
    EXPECT_EQ(headline.width, 130);
    EXPECT_GE(headline.y, 0);
    EXPECT_LE(headline.GetBottom(), 18 - 1);
    EXPECT_EQ(slot->Headline()->GetName(), "tekstTytul");
}

// Below a stored width of 591 the headline stays 130 wide. From 591 it is the width less 230, so
// 629 gives 399, and from 630 on it stops at 400.
TEST_F(TickerBarDisplayTest, HeadlineWidthUntilTheFirstLayoutFollowsTheStoredWidth) {
    const struct {
        int width, headline;
    } cases[] = {{450, 130}, {590, 130}, {591, 361}, {629, 399}, {630, 400}, {900, 400}};
    WriteNumber("brolavekpasek/pos.x", 10);
    WriteNumber("brolavekpasek/pos.y", 300);
    // Each case makes its own bar and destroys it, and slot must be null again before the next
    // case writes its width.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        WriteNumber("brolavekpasek/size.x", c.width);
        MakeBar();
        EXPECT_EQ(slot->GetRect(), wxRect(10, 300, c.width, 18));
        EXPECT_EQ(slot->Headline()->GetSize().x, c.headline);
        DestroyAndWait(slot);
        EXPECT_EQ(slot, nullptr);
    }
}

// Only item 0 carries the channel's title before its own. The tooltip is the item's description:
// the fixture's "Opis 0" here, and item 3's description with its markup removed.
TEST_F(TickerBarDisplayTest, ItemZeroCarriesTheChannelTitle) {
    AddChannel("Alarm", {});
    Channel& sport = AddChannel("Sport", {"Mecz", "Bramka", "Kartka", "Gol"});
    sport.items[3].description = "<p>Gol w <b>90.</b> minucie</p>";
    PointCursorAt(1, 0);
    MakeBar();
    EXPECT_EQ(Headline(), " Sport: Mecz");
    EXPECT_EQ(slot->Headline()->GetURL(), "http://example.org/feed1/0");
    EXPECT_EQ(slot->GetToolTipText(), "Opis 0");

    slot->ShowItem(1, 3);
    EXPECT_EQ(Headline(), " Gol");
    EXPECT_EQ(slot->Headline()->GetURL(), "http://example.org/feed1/3");
    EXPECT_EQ(slot->GetToolTipText(), "Gol w 90. minucie");
}

// Entities are decoded in the channel title, the item title and the link alike, so the link's
// "&amp;" reaches the headline's URL as a plain "&".
TEST_F(TickerBarDisplayTest, AFeedsEntitiesAndLettersShowDecoded) {
    FeedText feed;
    feed.title = "Kot &amp; Pies";
    feed.items = 1;
    feed.itemPrefix = "http://example.org/a?x=1&amp;y=";
    std::string text = feed.Build();
    const std::string itemTitle = "<title>Wiadomość 0</title>";
    text.replace(text.find(itemTitle), itemTitle.size(),
                 "<title>Łódź: cena 5&#8364; &amp; &quot;więcej&quot;</title>");
    Channel& channel = AddChannel("", {});
    ASSERT_EQ(channel.Parse(text, true), FEED_NEW_CONTENT);
    PointCursorAt(0, 0);
    MakeBar();
    // What the label shows, not a mnemonic: the "&" is there.
    EXPECT_EQ(Headline(), Utf8(" Kot & Pies: Łódź: cena 5€ & \"więcej\""));
    EXPECT_EQ(slot->Headline()->GetURL(), "http://example.org/a?x=1&y=0");
}

// The headline is " Gol" before each call, so an unchanged headline shows that the call was
// ignored.
TEST_F(TickerBarDisplayTest, WhatCannotBeShownLeavesTheHeadlineSafe) {
    AddChannel("Pusty", {});
    AddChannel("Sport", {"Mecz", "Gol"});
    PointCursorAt(1, 1);
    MakeBar();
    ASSERT_EQ(Headline(), " Gol");

    // No items, or an item index past the end of a feed that shortened: no change.
    slot->ShowItem(0, 0);
    EXPECT_EQ(Headline(), " Gol");
    slot->ShowItem(1, 2);
    slot->ShowItem(1, -1);
    EXPECT_EQ(Headline(), " Gol");

    // No such channel: an empty headline.
    for (int channel : {2, -1, 1000}) {
        slot->ShowItem(1, 1);
        slot->ShowItem(channel, 0);
        EXPECT_EQ(Headline(), "") << channel;
    }

    // Without a connection the headline says so and carries no link.
    app.channelList.connected = false;
    slot->ShowItem(1, 0);
    EXPECT_EQ(Headline(), Utf8("Brak połączenia"));
    EXPECT_EQ(slot->Headline()->GetURL(), "");
}

// Item 0 is marked seen, so only item 1 is new.
TEST_F(TickerBarDisplayTest, ANewItemShowsInRedAndIsSeenOnlyOnceShown) {
    Channel& channel = AddChannel("Kraj", {"Stara", "Nowa"});
    MarkSeen(channel, 0);
    PointCursorAt(0, 0);
    MakeBar();
    EXPECT_FALSE(ShowsInRed());

    // A hidden bar shows the new item in red but marks nothing.
    slot->ShowItem(0, 1);
    EXPECT_TRUE(ShowsInRed());
    EXPECT_TRUE(channel.IsItemNew(1));

    ASSERT_TRUE(ShowBar());
    slot->ShowItem(0, 1);
    EXPECT_TRUE(ShowsInRed());
    EXPECT_FALSE(channel.IsItemNew(1));
    // The label's colour alone would not show the drawing, so the headline's pixels are counted as
    // well.
    EXPECT_TRUE(RunEventsUntil([&] { return RedPixels(slot->Headline()) > 20; }));
    SaveScreenshot(slot, "tickerbar-new-item");

    // Shown again, it is an ordinary item.
    slot->ShowItem(0, 1);
    EXPECT_FALSE(ShowsInRed());
    EXPECT_TRUE(RunEventsUntil([&] { return RedPixels(slot->Headline()) == 0; }));
}

TEST_F(TickerBarDisplayTest, StepsOnItsTimer) {
    AddChannel("Kraj", {"Pierwsza", "Druga", "Trzecia"});
    PointCursorAt(0, 0);
    // With ShowOnce at 0 every item is shown in turn, whether new or not, and after the last item
    // the cursor wraps to item 0, whose headline again carries the channel title.
    WriteNumber(Key::ShowOnce, 0);
    MakeBar();
    ASSERT_EQ(Headline(), " Kraj: Pierwsza");
    slot->StartTicker(100);
    EXPECT_EQ(slot->TickerPeriod(), 100);
    EXPECT_TRUE(RunEventsUntil([&] { return Headline() == Utf8(" Druga"); }));
    EXPECT_TRUE(RunEventsUntil([&] { return Headline() == Utf8(" Trzecia"); }));
    EXPECT_TRUE(RunEventsUntil([&] { return Headline() == Utf8(" Kraj: Pierwsza"); }));
}

// Items 0, 1 and 3 are seen, so item 2 is the only new one. It shows once, in red. Every other
// tick gives the nothing-new line, and showing item 2 leaves it seen.
TEST_F(TickerBarDisplayTest, ShowingEachHeadlineOnceSaysWhenNothingIsNew) {
    Channel& channel = AddChannel("Kraj", {"Zero", "Jeden", "Dwa", "Trzy"});
    for (int seen : {0, 1, 3}) {
        MarkSeen(channel, seen);
    }
    PointCursorAt(0, 0);
    MakeBar();
    ASSERT_TRUE(ShowBar());
    const wxString nothingNew = Utf8(" Kraj: Brak nowych wiadomości");
    const struct {
        wxString headline;
        bool red;
    } ticks[] = {{nothingNew, false}, {" Dwa", true},      {nothingNew, false},
                 {nothingNew, false}, {nothingNew, false}, {nothingNew, false}};
    for (const auto& expected : ticks) {
        Tick();
        EXPECT_EQ(Headline(), expected.headline);
        EXPECT_EQ(ShowsInRed(), expected.red);
    }
    EXPECT_FALSE(channel.IsItemNew(2));
    // The link and the tooltip stay those of the item shown last.
    EXPECT_EQ(slot->Headline()->GetURL(), "http://example.org/feed0/2");
    EXPECT_EQ(slot->GetToolTipText(), "Opis 2");
}

// A CHANNEL_MAIN channel with one item: with ShowOnce at 0 a tick shows that item again, and with
// ShowOnce at 1 the tick gives the nothing-new line.
TEST_F(TickerBarDisplayTest, TicksOnAChannelThatDoesNotQualify) {
    AddChannel("Wiadomości", {"Czołówka"}, CHANNEL_MAIN);
    PointCursorAt(0, 0);
    MakeBar();
    ASSERT_EQ(Headline(), Utf8(" Wiadomości: Czołówka"));
    WriteNumber(Key::ShowOnce, 0);
    Tick();
    EXPECT_EQ(Headline(), Utf8(" Wiadomości: Czołówka"));
    WriteNumber(Key::ShowOnce, 1);
    Tick();
    EXPECT_EQ(Headline(), Utf8(" Wiadomości: Brak nowych wiadomości"));
}

// Close(true) must clear the fixture's slot and stop the timer at once, even though the window
// object lives on until the toolkit deletes it.
TEST_F(TickerBarDisplayTest, ClosingClearsTheApplicationsPointerAndStopsTheTicker) {
    AddChannel("Kraj", {"Jedna"});
    TickerBar* bar = MakeBar();
    ASSERT_TRUE(ShowBar());
    bar->Close(true);
    EXPECT_EQ(slot, nullptr);
    EXPECT_FALSE(bar->IsTickerRunning());
    // Until the toolkit deletes it, events still reach the closed bar.
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    bar->GetEventHandler()->ProcessEvent(leave);
    EXPECT_FALSE(bar->IsTickerRunning());
    bar->StartTicker(-1);
    EXPECT_FALSE(bar->IsTickerRunning());
    EXPECT_TRUE(RunEventsUntil([&] { return !wxTopLevelWindows.Find(bar); }));

    // The next bar continues where the cursor stands.
    MakeBar();
    EXPECT_EQ(Headline(), " Kraj: Jedna");
    EXPECT_TRUE(slot->IsTickerRunning());
}

}  // namespace
