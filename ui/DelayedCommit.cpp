/*
 * Each call to Noted restarts a one-shot timer whose firing commits the configuration; Now commits
 * early.
 */
#include "ui/DelayedCommit.h"

#include "app/AppConfig.h"

namespace {

constexpr int kCommitDelayMs = 1000;

}  // namespace

DelayedCommit::DelayedCommit() {
    timer.Bind(wxEVT_TIMER, [](wxTimerEvent&) { CommitConfig(); });
}

DelayedCommit::~DelayedCommit() {
    Now();
}

void DelayedCommit::Noted() {
    timer.StartOnce(kCommitDelayMs);
}

void DelayedCommit::Now() {
    // Only a commit still waiting is flushed; otherwise nothing is written.
    if (timer.IsRunning()) {
        timer.Stop();
        CommitConfig();
    }
}
