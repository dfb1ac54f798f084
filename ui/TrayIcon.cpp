#include "ui/TrayIcon.h"

#include "ui/TickerBar.h"

#include <iterator>

#include <wx/app.h>
#include <wx/icon.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "app/MainView.h"
#include "platform/gui/TaskBar.h"
#include "platform/gui/Workspaces.h"
#include "ui/BrolavekApp.h"
#include "ui/DataFiles.h"
#include "ui/FreshNews.h"
#include "ui/Ids.h"

namespace {

// The hidden window the tray menu pops up on. It must not keep the program alive. When the
// last window that does goes, the toolkit closes this one too, maybe while its menu's
// command runs: a close leaves it be, and the tray icon deletes it with itself.
class MenuHost : public wxTopLevelWindow {
  public:
    MenuHost() : wxTopLevelWindow(nullptr, wxID_ANY, wxString()) {
        Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent&) {});
    }
    bool ShouldPreventAppExit() const override { return false; }
};

const char* const kMenuLabels[] = {"Pokaż pasek", "Główne okno", "Aktualizuj zawartość kanałów",
                                   "Zakończ"};
const int kMenuIds[] = {ID_TRAY_SHOW_BAR, ID_TRAY_SHOW_MAIN, ID_TRAY_REFRESH, ID_TRAY_QUIT};

}  // namespace

TrayIcon::TrayIcon(BrolavekApp& program) : app(program) {
    Bind(wxEVT_MENU, &TrayIcon::OnQuit, this, ID_TRAY_QUIT);
    Bind(wxEVT_MENU, &TrayIcon::OnShowMain, this, ID_TRAY_SHOW_MAIN);
    Bind(wxEVT_MENU, &TrayIcon::OnShowBar, this, ID_TRAY_SHOW_BAR);
    Bind(wxEVT_MENU, &TrayIcon::OnRefresh, this, ID_TRAY_REFRESH);
    Bind(wxEVT_TIMER, &TrayIcon::OnTimer, this);
    // On this toolkit a click with the left button is reported as the button goes down.
    Bind(wxEVT_TASKBAR_LEFT_DOWN, &TrayIcon::OnLButtonUp, this);
    // The tray asks for the menu (the right button).
    Bind(wxEVT_TASKBAR_CLICK, &TrayIcon::OnRButtonUp, this);
}

TrayIcon::~TrayIcon() {
    if (menuHost != nullptr) {
        menuHost->PopEventHandler();
        menuHost->Destroy();
    }
}

void TrayIcon::ShowIcon(const std::string& path, const wxString& tooltip) {
    currentIcon = path;
    const wxIcon& icon = IconFor(path);
    if (icon.IsOk()) {
        shownIcon = icon;
    }
    // An icon that could not be read never reaches the tray: the one shown last stays.
    if (shownIcon.IsOk()) {
        SetIcon(wxBitmapBundle(shownIcon), tooltip);
    }
}

const wxIcon& TrayIcon::IconFor(const std::string& path) {
    auto found = loadedIcons.find(path);
    if (found == loadedIcons.end()) {
        found = loadedIcons.emplace(path, LoadDataIcon(path)).first;
    }
    return found->second;
}

bool TrayIcon::PopupMenu(wxMenu* menu) {
    if (menuHost == nullptr) {
        menuHost = new MenuHost;
        menuHost->PushEventHandler(this);
    }
    return menuHost->PopupMenu(menu);
}

void TrayIcon::OnLButtonUp(wxTaskBarIconEvent&) {
    MainView* main = ShowMainWithPages();
    if (main == nullptr) {
        return;
    }
    // The main window takes over from the bar.
    TickerBar* bar = app.GetTickerBar();
    if (bar->IsShown()) {
        bar->ShowBar(false);
    }
    main->ShowWindow();
    NoteFreshNewsSeen(app);
}

void TrayIcon::OnRButtonUp(wxTaskBarIconEvent&) {
    wxMenu menu;
    for (size_t i = 0; i < std::size(kMenuIds); ++i) {
        menu.Append(kMenuIds[i], wxString::FromUTF8(kMenuLabels[i]));
    }
    PopupMenu(&menu);
}

// Unlike a click, the menu's item leaves a window the user sees where it stands among the
// others. One the user does not see (hidden, minimised, on another workspace) comes to the
// user, in front, as a click brings it.
void TrayIcon::OnShowMain(wxCommandEvent&) {
    MainView* main = ShowMainWithPages();
    auto* window = dynamic_cast<wxTopLevelWindow*>(main);
    if (window != nullptr &&
        (!window->IsShown() || window->IsIconized() || !OnCurrentWorkspace(window))) {
        main->ShowWindow();
    }
}

void TrayIcon::OnShowBar(wxCommandEvent&) {
    app.GetTickerBar()->ShowBar(true);
}

void TrayIcon::OnRefresh(wxCommandEvent&) {
    app.channelList.RefreshAll();
}

void TrayIcon::OnQuit(wxCommandEvent&) {
    app.EndProgram();
}

void TrayIcon::OnTimer(wxTimerEvent&) {
    if (blinkIndex > 2) {
        blinkIndex = 0;
    }
    const std::string& next = blinkIcons[blinkIndex++];
    ShowIcon(next, wxString::FromUTF8("Brolavek - Nowa czołówka"));
}

MainView* TrayIcon::ShowMainWithPages() {
    MainView* main = app.ShowMain();
    if (main != nullptr) {
        app.channelList.BuildTopPage(main->TopPane(), false, false);
        app.channelList.BuildBottomPage(main->BottomPane(), true, false, false);
    }
    return main;
}
