#pragma once

#include <string>

// What a page builder needs of a browser pane: to be shown a page.
class PagePane {
  public:
    virtual ~PagePane() = default;
    // Navigates the pane to the URL, bypassing any cache.
    virtual void LoadUrl(const std::string& url) = 0;
    // Whether the pane shows a page of the program (or was asked to): false while it is
    // still blank.
    virtual bool ShowsPage() const = 0;
};
