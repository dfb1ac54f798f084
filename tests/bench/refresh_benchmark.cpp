// Times the refresh cycle of fifteen channels in the running program: its own application
// object, started on the X display in a fresh home against a portal on 127.0.0.1 that serves
// the alert feed and fourteen feeds of a news site's size. Before each cycle every feed gets
// a few fresh items on top, as between two cycles of a working day. For each cycle it prints
// the wall time and the longest time the GUI thread went without dispatching events, then
// their median and maximum. Run it under Xvfb: xvfb-run -a build/tests/bench/refresh_benchmark
// [CYCLES]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/timer.h>

#include "tests/bench/RealisticFeed.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/RunningProgram.h"

namespace {

using Clock = std::chrono::steady_clock;

// Ticks as often as the event loop lets it; the longest time between two ticks is the
// longest time the loop dispatched nothing.
constexpr int HEARTBEAT_MS = 2;

// Fresh items on top of every feed before each cycle.
constexpr int FRESH_ITEMS_PER_CYCLE = 3;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

class Heartbeat : public wxTimer {
  public:
    void Restart() {
        last = Clock::now();
        longest = Clock::duration::zero();
    }
    // The longest gap between ticks, counting the one still open at `end`.
    Clock::duration LongestUntil(Clock::time_point end) const {
        return std::max(longest, end - last);
    }
    void Notify() override {
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, now - last);
        last = now;
    }

  private:
    Clock::time_point last = Clock::now();
    Clock::duration longest = Clock::duration::zero();
};

struct CycleFigures {
    double wallMs = 0;
    double longestGapMs = 0;
    int result = 0;
};

void ServeFeeds(RunningProgram& program, int firstItem) {
    for (const BenchFeed& feed : BenchFeeds()) {
        program.portal.Serve(feed.path, RealisticFeed(feed.title, BenchFeedSite(feed),
                                                      program.portal.Url("/obrazki/kanal.gif"),
                                                      BENCH_FEED_ITEMS, firstItem));
    }
}

// One cycle, started from the event loop as the refresh timer starts it.
CycleFigures RunCycle(RunningProgram& program, Heartbeat& heartbeat) {
    CycleFigures figures;
    bool done = false;
    wxTheApp->CallAfter([&] {
        heartbeat.Restart();
        const Clock::time_point start = Clock::now();
        figures.result = program.Channels().RefreshAll();
        const Clock::time_point end = Clock::now();
        figures.wallMs = Milliseconds(end - start);
        figures.longestGapMs = Milliseconds(heartbeat.LongestUntil(end));
        done = true;
    });
    RunEventsUntil([&] { return done; }, 300000);
    return figures;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int Run(int cycles) {
    RunningProgram program;
    program.portal.Serve("/obrazki/kanal.gif",
                         ReadFileText(BROLAVEK_SAMPLE_PORTAL "/obrazki/kanal.gif"));
    for (const BenchFeed& feed : BenchFeeds()) {
        if (!feed.builtin) {
            program.AddUserChannel(feed.path, feed.title);
        }
    }
    ServeFeeds(program, 0);
    // The program's own first cycle, one second after start, brings the news in.
    const auto firstCycleDone = [&] {
        const ChannelList& list = program.Channels();
        return !list.refreshing && list.Count() > 1 && !list.channels[1]->items.empty();
    };
    if (!program.Start() || !RunEventsUntil(firstCycleDone, 60000)) {
        std::fprintf(stderr, "Program nie wystartował\n");
        return 1;
    }
    // The cycles below are the only ones.
    program.App().refreshTimer->Stop();
    std::printf("channels: %d, items per feed: %d, heartbeat: %d ms\n", program.Channels().Count(),
                BENCH_FEED_ITEMS, HEARTBEAT_MS);

    Heartbeat heartbeat;
    heartbeat.Start(HEARTBEAT_MS);
    std::vector<double> walls, gaps;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        ServeFeeds(program, cycle * FRESH_ITEMS_PER_CYCLE);
        const CycleFigures figures = RunCycle(program, heartbeat);
        std::printf("cycle %d: result %d, wall %.1f ms, longest gap %.1f ms\n", cycle,
                    figures.result, figures.wallMs, figures.longestGapMs);
        if (figures.result != 108) {
            std::fprintf(stderr, "Cykl odświeżania nie powiódł się\n");
            return 1;
        }
        walls.push_back(figures.wallMs);
        gaps.push_back(figures.longestGapMs);
    }
    heartbeat.Stop();
    std::printf("RESULT wall_median_ms=%.1f wall_max_ms=%.1f gap_median_ms=%.1f gap_max_ms=%.1f\n",
                Median(walls), *std::max_element(walls.begin(), walls.end()), Median(gaps),
                *std::max_element(gaps.begin(), gaps.end()));
    program.Stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int cycles = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    wxApp::SetInstance(new ProgramUnderTest);
    if (!wxEntryStart(argc, argv)) {
        return 2;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr);
    int result = 2;
    if (wxTheApp->CallOnInit()) {
        result = Run(cycles);
        wxTheApp->OnExit();
    }
    wxEntryCleanup();
    return result;
}
