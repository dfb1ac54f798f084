#pragma once

#include <wx/app.h>

#include "app/TickerApp.h"

class TickerBar;

// The toolkit's application object: the program's TickerApp with its windows.
class BrolavekApp : public wxApp, public TickerApp {
  public:
    bool OnInit() override;
    int OnExit() override;

    // The ticker bar, created hidden with its ticker running when there is none.
    TickerBar* GetTickerBar();

    // Cleared by the bar when it closes.
    TickerBar* tickerBar = nullptr;

  protected:
    void CloseWindows() override;

  private:
    // Closes the ticker bar when there is one.
    void CloseTickerBar();
};

wxDECLARE_APP(BrolavekApp);
