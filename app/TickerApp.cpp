#include "app/TickerApp.h"

#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "app/BrowserDetection.h"
#include "app/CacheFolders.h"
#include "app/ConfigKeys.h"
#include "app/KeptFiles.h"
#include "app/MainView.h"
#include "pages/HtmlSafety.h"
#include "platform/Autostart.h"
#include "platform/DesktopOpen.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Folders.h"

namespace {
TickerApp* theApp = nullptr;
}

TickerApp::TickerApp() {
    theApp = this;
}

TickerApp::~TickerApp() {
    if (theApp == this) {
        theApp = nullptr;
    }
}

TickerApp& TickerApp::Get() {
    return *theApp;
}

bool TickerApp::OnInit() {
    refreshTimer.reset();
    endRequested = false;

    if (!TakeInstanceLock()) {
        wxLogError("%s", wxString::FromUTF8("Brolavek jest już uruchomiony!"));
        // The toolkit does not call OnExit after a failed start.
        instanceLock.reset();
        return false;
    }

    DetectDefaultBrowser();
    OpenAppConfig();
    SetBuiltinFeedUrls();

    const long autostart = ReadNumber(Key::Autostart, 1);
    SetAutostart(autostart != 0);
    WriteNumber(Key::Autostart, autostart);
    CommitConfig();

    PrepareFolders();

    StyleSheetName = ReadText(Key::StyleSheet, "def.css");
    SetChannelListStartValues();
    channelList.LoadChannels(false);
    channelList.connected = true;

    StartTray();

    // The main window in its news view, with its pages.
    if (MainView* main = ShowMain()) {
        main->ShowWindow();
        channelList.BuildTopPage(main->TopPane(), true, false);
        channelList.BuildBottomPage(main->BottomPane(), true, true, false);
    }
    // Events are handled while these wait: the user may end the program meanwhile.
    CheckVersion();
    if (channelList.Download(FilesDir + "kansetup.cnf", ChannelSetupUrl)) {
        KeepFileContent(FilesDir + "kansetup.cnf");
    }
    if (endRequested) {
        return true;
    }

    refreshTimer = std::make_unique<wxTimer>();
    refreshTimer->Bind(wxEVT_TIMER, &TickerApp::OnRefreshTimer, this);
    refreshTimer->Start(FIRST_REFRESH_MS, wxTIMER_CONTINUOUS);
    return true;
}

bool TickerApp::TakeInstanceLock() {
    // Beside the settings it guards, named after the user; where that folder cannot be
    // used, in the session's runtime folder. A lock that can be made nowhere lets the
    // program run, as it runs on settings it cannot write.
    const std::string name = wxString::Format("Brolavek-%s.lock", wxGetUserId()).utf8_string();
    instanceLock = std::make_unique<InstanceLock>();
    InstanceLock::State state = instanceLock->Take(FolderOf(ConfigFilePath()), name);
    const std::string runtimeFolder = EnvironmentValue("XDG_RUNTIME_DIR");
    if (state == InstanceLock::State::Unavailable && !runtimeFolder.empty()) {
        state = instanceLock->Take(runtimeFolder, name);
    }
    return state != InstanceLock::State::HeldElsewhere;
}

void TickerApp::PrepareFolders() {
    CacheRoot = ChooseCacheRootFromEnvironment(ReadText(Key::CacheFolder, ""));
    FilesDir = CacheRoot + "pliki/";
    StyleDir = CacheRoot + "style/";
    RemoveLeftoversOfKilledRun(FilesDir, StyleDir);
    // The folders, with the installed templates, images and the default style sheet where
    // missing.
    MakeDataFolders();
    // No banner yet.
    WriteKeptFile(FilesDir + "baner.htm", "<!--nic-->");
}

void TickerApp::SetChannelListStartValues() {
    ChannelList& list = channelList;
    list.builtinMains.clear();
    list.alertUrl = AlertFeedUrl;
    list.lastAlertLink.clear();
    list.tickerChannel = 2;
    list.selectedChannel = ReadNumber(Key::SelectedChannel, 1);
    list.firstTab = ReadNumber(Key::StartChannel, 2) == START_SPORT ? 3 : 1;
    list.tickerItem = 0;
    list.bannerHeight = 60;
    list.refreshing = false;
    list.freshNews = false;
    list.versionShown = false;
    list.listPagePath = FilesDir + "listaKanalow";
}

void TickerApp::OnRefreshTimer(wxTimerEvent&) {
    // Due while another download waits (a source being tried, say), the cycle would run
    // inside that wait, where no events are handled: the windows would stand still until
    // all its downloads end. It comes a moment later instead. A cycle still running is
    // told so by the cycle itself, as before.
    if (downloadsRunning > 0 && !channelList.refreshing) {
        refreshTimer->Start(REFRESH_RETRY_MS, wxTIMER_ONE_SHOT);
        return;
    }
    if (refreshTimer->GetInterval() < REFRESH_INTERVAL_MS) {
        refreshTimer->Start(REFRESH_INTERVAL_MS, wxTIMER_CONTINUOUS);
    }
    channelList.RefreshAll();
}

int TickerApp::OnExit() {
    if (channelList.selectedChannel != 0) {
        WriteNumber(Key::SelectedChannel, channelList.selectedChannel);
        CommitConfig();
    }
    CloseWindows();
    refreshTimer.reset();
    StopTray();
    instanceLock.reset();
    return 0;
}

void TickerApp::SetAutostart(bool on) {
    if (on) {
        WriteAutostartEntry(wxStandardPaths::Get().GetExecutablePath().utf8_string());
    } else {
        RemoveAutostartEntry();
    }
}

void TickerApp::OpenInBrowser(const std::string& url) {
    if (!url.empty() && IsOpenableUrl(url)) {
        OpenWithDesktop(url);
    }
}
