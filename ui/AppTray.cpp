#include <wx/timer.h>

#include "app/AppValues.h"
#include "app/MainView.h"
#include "platform/gui/DisplayBackend.h"
#include "platform/gui/TaskBar.h"
#include "platform/gui/TrayPresence.h"
#include "ui/BrolavekApp.h"
#include "ui/TrayIcon.h"

void BrolavekApp::StartTray() {
    // A display without trays gets no icon: the toolkit would only complain.
    if (!DisplayHoldsTrayIcons()) {
        return;
    }
    trayIcon = std::make_unique<TrayIcon>(*this);
    for (int i = 0; i < 3; ++i) {
        trayIcon->blinkIcons[i] = FilesDir + "ani_iko" + std::to_string(i + 1) + ".ico";
    }
    blinkTimer = std::make_unique<wxTimer>(trayIcon.get());
    // The icon goes into whichever tray runs, one that starts later too.
    trayWatch = std::make_unique<TrayWatch>([this] { FollowTray(); });
    UpdateTrayIcon();
}

void BrolavekApp::StopTray() {
    trayWatch.reset();
    // The timer first: its ticks go to the icon.
    blinkTimer.reset();
    trayIcon.reset();
}

bool BrolavekApp::TrayAvailable() {
    return TrayRuns();
}

void BrolavekApp::FollowTray() {
    if (mainFrame == nullptr || EndRequested()) {
        return;
    }
    // The tray icon stands for the window while a tray holds it; without one, the task bar.
    // A window made for the settings keeps its own entry either way.
    ListInTaskBar(mainFrame, mainFrame->ownTaskBarEntry || !TrayAvailable());
    KeepAWindowInReach();
}

void BrolavekApp::UpdateTrayIcon() {
    if (trayIcon == nullptr) {
        return;
    }
    std::string target;
    wxString tooltip;
    if (!channelList.connected) {
        StopBlinking();
        target = FilesDir + "tolvin_roz.ico";
        tooltip = wxString::FromUTF8("Brolavek - Rozłączony");
    } else if (channelList.freshNews && !UserIsLookingAtFreshNews()) {
        // The icon stays as it is until the first tick.
        blinkTimer->Start(BLINK_INTERVAL_MS, wxTIMER_CONTINUOUS);
        trayIcon->blinkIndex = 0;
        return;
    } else {
        StopBlinking();
        target = FilesDir + "tolvin.ico";
        tooltip = "Brolavek";
    }
    if (target != trayIcon->currentIcon) {
        trayIcon->ShowIcon(target, tooltip);
    }
}

bool BrolavekApp::UserIsLookingAtFreshNews() {
    if (GetMainViewMode() != VIEW_NEWS || channelList.versionShown ||
        !channelList.IsBuiltinMain(channelList.selectedChannel)) {
        return false;
    }
    MainView* main = ShowMain();
    return main != nullptr && main->IsShownOnScreen();
}

void BrolavekApp::StopBlinking() {
    if (blinkTimer->IsRunning()) {
        blinkTimer->Stop();
    }
}
