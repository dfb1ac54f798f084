#include <gtest/gtest.h>

#include "tests/gui/support/TickerBarKit.h"

namespace {

using TickerBarRepaintTest = TickerBarTest;

// A shown bar that nothing changes is painted and then rests: painting must not ask for
// more painting, or the bar keeps the processor busy for as long as it is shown.
TEST_F(TickerBarRepaintTest, AShownBarRestsOnceItIsPainted) {
    AddChannel("Kraj", {"Pierwsza", "Druga"});
    ASSERT_NE(MakeBar(), nullptr);
    slot->StartTicker(3600000);  // no step to the next headline during the test
    int paints = 0;
    slot->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    ASSERT_TRUE(ShowBar());
    ASSERT_TRUE(RunEventsUntil([&paints] { return paints > 0; }));
    RunEventsFor(300);

    paints = 0;
    RunEventsFor(1000);
    EXPECT_LE(paints, 1);
}

}  // namespace
