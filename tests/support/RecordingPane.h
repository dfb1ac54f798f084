#pragma once

#include <string>
#include <vector>

#include "pages/PagePane.h"

// A pane that remembers what it was asked to load.
class RecordingPane : public PagePane {
  public:
    void LoadUrl(const std::string& url) override { urls.push_back(url); }
    bool ShowsPage() const override { return !urls.empty(); }
    std::vector<std::string> urls;
};
