#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/gui/support/GuiTest.h"
#include "ui/BrowserPane.h"

// The navigations a browser pane refuses from now on, as it reports them (EVT_PANE_REFUSED).
// A refusal is the pane's decision itself: a page that merely stays the same for a while
// proves nothing on a slow machine, where a navigation let through shows a moment later.
// It may outlive the pane.
class PaneRefusals {
  public:
    explicit PaneRefusals(BrowserPane* pane) {
        pane->Bind(EVT_PANE_REFUSED, [heard = urls](wxCommandEvent& event) {
            heard->push_back(event.GetString().utf8_string());
            event.Skip();
        });
    }

    bool Has(const std::string& url) const {
        return std::find(urls->begin(), urls->end(), url) != urls->end();
    }
    size_t Count() const { return urls->size(); }
    // Runs the events until the pane has refused the URL; false when it does not.
    bool WaitFor(const std::string& url) const {
        return RunEventsUntil([&] { return Has(url); });
    }

  private:
    std::shared_ptr<std::vector<std::string>> urls = std::make_shared<std::vector<std::string>>();
};
