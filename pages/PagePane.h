#pragma once

#include <string>

// What a page builder needs of a browser pane: to be shown a page.
class PagePane {
  public:
    virtual ~PagePane() = default;
    // Navigates the pane to the URL, bypassing any cache.
    virtual void LoadUrl(const std::string& url) = 0;
};
