#pragma once

#include <wx/app.h>

#include "app/TickerApp.h"

// The toolkit's application object: the program's TickerApp with its windows.
class BrolavekApp : public wxApp, public TickerApp {
  public:
    bool OnInit() override;
    int OnExit() override;
};

wxDECLARE_APP(BrolavekApp);
