#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include <string>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/evtloop.h>
#include <wx/fileconf.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/timer.h>

#include "app/AppConfig.h"
#include "app/ConfigKeys.h"
#include "platform/Autostart.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/ModalDriver.h"
#include "tests/gui/support/RunningProgram.h"
#include "tests/gui/support/TickMarks.h"
#include "tests/gui/support/Typing.h"
#include "tests/gui/support/WindowManager.h"
#include "tests/support/ErrorLog.h"
#include "tests/support/FeedText.h"
#include "ui/Ids.h"
#include "ui/LinkLabel.h"
#include "ui/ProxyDialog.h"
#include "ui/TickerBar.h"

wxApp* CreateGuiTestApp() {
    return new ProgramUnderTest;
}

namespace {

// Where the item of a radio box shows on the screen: the toolkit keeps the items as native
// buttons of its own.
void CollectRadioButtons(GtkWidget* widget, gpointer found) {
    if (GTK_IS_RADIO_BUTTON(widget)) {
        static_cast<std::vector<GtkWidget*>*>(found)->push_back(widget);
    } else if (GTK_IS_CONTAINER(widget)) {
        gtk_container_forall(GTK_CONTAINER(widget), CollectRadioButtons, found);
    }
}

wxPoint RadioItemCentre(wxRadioBox* radio, int item) {
    std::vector<GtkWidget*> buttons;
    CollectRadioButtons(radio->GetHandle(), &buttons);
    GtkWidget* button = nullptr;
    for (GtkWidget* candidate : buttons) {
        if (wxString::FromUTF8(gtk_button_get_label(GTK_BUTTON(candidate))) ==
            radio->GetString(item)) {
            button = candidate;
        }
    }
    if (button == nullptr) {
        return wxDefaultPosition;
    }
    GtkAllocation area;
    gtk_widget_get_allocation(button, &area);
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gtk_widget_get_window(button), &x, &y);
    return wxPoint(x + area.x + area.width / 2, y + area.y + area.height / 2);
}

const char kRejected[] = "Podany adres nie zawiera prawidłowego RSSa lub nie jest dostępny!";

std::string EdgeKey() {
    return std::string(Key::TickerBarWindow) + Key::Edge;
}

class SettingsTest : public testing::Test {
  protected:
    void SetUp() override {
        // Large enough for every block of the first page to show.
        program.PlaceMainWindow(wxRect(20, 20, 540, 720));
        // Offered groups b, A and c in this order in the file; A offers five feeds of the
        // portal, b the built-in news feed.
        std::string file =
            "[b]\nNAZWA=Grupa b\nILE=1\n[b/K1]\nKANAL=Wiadomo\x9c"
            "ci\nURL=" +
            Url("/pub/rss/news.xml") + "\n[A]\nNAZWA=Grupa A\nILE=5\n";
        for (int i = 1; i <= 5; ++i) {
            const std::string n = std::to_string(i);
            file += "[A/K" + n + "]\nKANAL=A " + n + "\nURL=" + Offered(i) + "\n";
        }
        file += "[c]\nNAZWA=Grupa c\nILE=0\n";
        // Group D offers A's first feed again.
        file += "[D]\nNAZWA=Grupa D\nILE=1\n[D/K1]\nKANAL=Znowu A 1\nURL=" + Offered(1) + "\n";
        program.portal.Serve("/pub/exe/kansetup.cnf", file);
        for (int i = 1; i <= 4; ++i) {
            ServeFeed("/a/" + std::to_string(i) + ".xml", "Oferowany " + std::to_string(i));
        }
    }

    std::string Url(const std::string& path) const { return program.portal.Url(path); }
    std::string Offered(int i) const { return Url("/a/" + std::to_string(i) + ".xml"); }
    void ServeFeed(const std::string& path, const std::string& title) {
        program.portal.Serve(path, SimpleFeed(title, "http://example.org" + path + "/", 3));
    }
    // User channels stored before the start, served by the portal.
    void AddUserChannels(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            program.AddUserChannel("/own/" + n + ".xml", "Własny " + n);
        }
    }
    std::string Own(int i) const { return Url("/own/" + std::to_string(i) + ".xml"); }

    // Starts the program and waits for its headlines; false (and no main window to use)
    // when either fails.
    bool Start() {
        if (!program.Start() || !program.WaitForHeadlines()) {
            return false;
        }
        main = program.Main();
        return main != nullptr;
    }

    // Enters the settings view as its link does and waits until it shows.
    bool OpenSettings() {
        const auto rebuilt = Rebuilding();
        bool cancel = false;
        main->OnBeforeNavigate(*main->topPane, "wcnl://300/", cancel);
        EXPECT_TRUE(cancel);
        return cancel && SettingsShown(*rebuilt);
    }
    // Becomes true when the settings view there is now has been replaced. (A new notebook
    // may take the old one's address: its destruction is what tells.)
    std::shared_ptr<bool> Rebuilding() {
        auto replaced = std::make_shared<bool>(main->notebook == nullptr);
        if (wxNotebook* old = main->notebook) {
            old->Bind(wxEVT_DESTROY, [replaced, old](wxWindowDestroyEvent& event) {
                if (event.GetEventObject() == old) {
                    *replaced = true;
                }
                event.Skip();
            });
        }
        return replaced;
    }
    // Waits until the settings view shows, rebuilt and laid out: the toolkit places a
    // notebook's pages below its tabs only a moment later.
    bool SettingsShown(const bool& rebuilt) {
        const bool done = RunEventsUntil([&] {
            wxNotebook* notebook = main->notebook;
            return rebuilt && main->ViewMode() == VIEW_SETTINGS && notebook != nullptr &&
                   notebook->IsShownOnScreen() && main->saveButton != nullptr &&
                   main->saveButton->IsShownOnScreen() && main->addSourcePage != nullptr &&
                   main->addSourcePage->GetScreenPosition().y >=
                       notebook->GetScreenPosition().y + 20;
        });
        if (!done) {
            wxNotebook* notebook = main->notebook;
            wxWindow* save = main->saveButton;
            wxWindow* page = main->addSourcePage;
            ADD_FAILURE() << "view " << main->ViewMode() << ", rebuilt " << rebuilt << ", shown "
                          << (notebook != nullptr && notebook->IsShownOnScreen()) << ", save "
                          << (save != nullptr && save->IsShownOnScreen()) << ", page at "
                          << (page != nullptr ? page->GetScreenPosition().y : -1)
                          << ", notebook at "
                          << (notebook != nullptr ? notebook->GetScreenPosition().y : -1);
        }
        return done;
    }

    // Clicks the notebook's tab of the page.
    bool ClickTab(int page) {
        wxNotebook* notebook = main->notebook;
        const wxSize size = notebook->GetSize();
        for (int y = 2; y < 60 && y < size.y; y += 4) {
            for (int x = 2; x < size.x; x += 4) {
                long flags = 0;
                if (notebook->HitTest(wxPoint(x, y), &flags) == page &&
                    (flags & wxBK_HITTEST_ONLABEL) != 0) {
                    return ClickAt(notebook->ClientToScreen(wxPoint(x, y))) &&
                           RunEventsUntil([&] { return notebook->GetSelection() == page; });
                }
            }
        }
        return false;
    }

    wxCheckBox* Box(const std::string& url) const {
        return dynamic_cast<wxCheckBox*>(
            wxWindow::FindWindowByName(wxString::FromUTF8(url), main->addSourcePage));
    }
    // Every box of the feed, in the order they were built.
    std::vector<wxCheckBox*> BoxesOf(const std::string& url) const {
        std::vector<wxCheckBox*> boxes;
        for (wxWindow* child : main->addSourcePage->GetChildren()) {
            if (child->GetName() == url) {
                boxes.push_back(dynamic_cast<wxCheckBox*>(child));
            }
        }
        return boxes;
    }
    bool Tick(const std::string& url, bool ticked) {
        wxCheckBox* box = Box(url);
        if (box == nullptr || box->GetValue() == ticked || !ClickWindow(box)) {
            return false;
        }
        return RunEventsUntil([&] { return Box(url)->GetValue() == ticked; });
    }

    // Presses Save and waits until it has run to its end.
    bool Save() {
        return ClickWindow(main->saveButton) && RunEventsUntil([&] {
                   return main->ViewMode() == VIEW_NEWS && !program.Channels().refreshing;
               });
    }

    // Follows "wcmd://5/0" in the sources pane as a click does, types the address into the
    // prompt that opens (cancels it when the address is empty) and waits until the command
    // has run.
    bool UsePrompt(const std::string& typed) {
        ModalDriver driver([&](wxDialog* dialog) {
            auto* prompt = dynamic_cast<wxTextEntryDialog*>(dialog);
            ASSERT_NE(prompt, nullptr);
            EXPECT_EQ(prompt->GetTitle(), wxString::FromUTF8("Dodawanie wiadomości do Brolavka"));
            EXPECT_EQ(prompt->GetValue(), "Tu podaj adres konkretnego serwisu RSS");
            EXPECT_EQ(prompt->GetParent(), main);
            if (typed.empty()) {
                ClickLater(prompt->FindWindow(wxID_CANCEL));
                return;
            }
            wxTextCtrl* field = nullptr;
            for (wxWindow* child : prompt->GetChildren()) {
                if (auto* text = dynamic_cast<wxTextCtrl*>(child)) {
                    field = text;
                }
            }
            ASSERT_NE(field, nullptr);
            ASSERT_TRUE(TypeInto(field, typed));
            ClickLater(prompt->FindWindow(wxID_OK));
        });
        bool cancel = false;
        main->OnBeforeNavigate(*main->sourcesPane, "wcmd://5/0", cancel);
        EXPECT_TRUE(cancel);
        bool settled = false;
        main->CallAfter([&] { settled = true; });
        return WaitAroundModal([&] { return driver.ran && settled; });
    }

    std::vector<std::string> ChannelUrls() const {
        std::vector<std::string> urls;
        for (const ChannelPtr& channel : program.Channels().channels) {
            urls.push_back(channel->url);
        }
        return urls;
    }
    // A number as the configuration file on disk holds it; -1 when absent.
    long OnDisk(const std::string& key) const {
        wxFileConfig disk(wxEmptyString, wxEmptyString,
                          wxString::FromUTF8(program.home.ConfigFile()), wxEmptyString,
                          wxCONFIG_USE_LOCAL_FILE);
        return disk.ReadLong(wxString::FromUTF8(key), -1);
    }
    // The user channels as stored, in their saved order.
    std::vector<std::string> StoredChannels() const {
        std::vector<std::string> urls;
        for (const std::string& name : EntryNamesInWrittenOrder(Key::ChannelGroup)) {
            urls.push_back(ReadText(std::string(Key::ChannelGroup) + "/" + name, ""));
        }
        return urls;
    }

    RunningProgram program;
    MainFrame* main = nullptr;
};

TEST_F(SettingsTest, TheFirstPageShowsTheOfferedGroupsInTheirColumnsAndTheOwnSources) {
    AddUserChannels(1);
    program.AddUserChannel("/nigdy.xml", "Nigdy");
    program.portal.Remove("/nigdy.xml");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(OpenSettings());
    wxNotebook* notebook = main->notebook;
    ASSERT_EQ(notebook->GetPageCount(), 3u);
    EXPECT_EQ(notebook->GetPageText(0), wxString::FromUTF8("Dodaj źródło"));
    EXPECT_EQ(notebook->GetPageText(1), wxString::FromUTF8("Ustawienia źródeł"));
    EXPECT_EQ(notebook->GetPageText(2), "Opcje");
    EXPECT_EQ(notebook->GetSelection(), 0);
    EXPECT_EQ(notebook->GetId(), 8044);

    // The titles in the reader's order A, b, c, each group below the one before.
    std::vector<wxRect> titles;
    for (const char* title : {"Grupa A", "Grupa b", "Grupa c", "Grupa D"}) {
        wxWindow* found = nullptr;
        for (wxWindow* child : main->addSourcePage->GetChildren()) {
            if (child->GetLabel() == title) {
                found = child;
            }
        }
        ASSERT_NE(found, nullptr) << title;
        EXPECT_TRUE(found->GetFont().GetWeight() == wxFONTWEIGHT_BOLD);
        titles.push_back(found->GetRect());
    }
    EXPECT_LT(titles[0].y, titles[1].y);
    EXPECT_LT(titles[1].y, titles[2].y);
    EXPECT_LT(titles[2].y, titles[3].y);

    // Five sources: two on the left, three on the right, both columns under the title.
    const int top = titles[0].GetBottom() + 1 + 5;
    const int columns[] = {5, 5, 150, 150, 150};
    const int firstRows[] = {0, 2};
    for (int i = 1; i <= 5; ++i) {
        wxCheckBox* box = Box(Offered(i));
        ASSERT_NE(box, nullptr) << i;
        EXPECT_EQ(box->GetPosition().x, columns[i - 1]) << i;
        EXPECT_EQ(box->GetLabel(), "A " + std::to_string(i));
        EXPECT_FALSE(box->GetValue()) << i;
        EXPECT_TRUE(box->IsEnabled()) << i;
        EXPECT_EQ(box->GetId(), 8045);
    }
    for (int first : firstRows) {
        EXPECT_EQ(Box(Offered(first + 1))->GetPosition().y, top);
    }
    EXPECT_GT(Box(Offered(2))->GetPosition().y, top);
    // Group b's one source stands in the right column, ticked: it is a built-in feed.
    wxCheckBox* news = Box(Url("/pub/rss/news.xml"));
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->GetPosition(), wxPoint(150, titles[1].GetBottom() + 1 + 5));
    EXPECT_EQ(news->GetLabel(), wxString::FromUTF8("Wiadomości"));
    EXPECT_TRUE(news->GetValue());
    // Group c shows its title alone: nothing between it and the next block.
    EXPECT_GT(titles[2].y, news->GetRect().GetBottom());

    EXPECT_EQ(main->offeredUrls.size(), 7u);
    EXPECT_EQ(main->offeredUrls[0], Offered(1));
    EXPECT_EQ(main->offeredUrls[5], Url("/pub/rss/news.xml"));
    EXPECT_EQ(main->offeredUrls[6], Offered(1));

    // The address field starts with its hint; the own feed has a ticked box of its own.
    EXPECT_EQ(main->sourceUrlText->GetValue(), "Tu podaj adres konkretnego serwisu RSS");
    EXPECT_TRUE(main->addSourceButton->IsEnabled());
    wxCheckBox* own = Box(Own(0));
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->GetValue());
    EXPECT_EQ(own->GetLabel(), wxString::FromUTF8("Własny 0"));
    // A feed never fetched has a box without a label.
    wxCheckBox* unfetched = Box(Url("/nigdy.xml"));
    ASSERT_NE(unfetched, nullptr);
    EXPECT_EQ(unfetched->GetLabel(), "");
    EXPECT_TRUE(unfetched->GetValue());
    EXPECT_GT(own->GetPosition().y, main->addSourceButton->GetPosition().y);
    // The separator image runs across the page between the offered groups and the address.
    EXPECT_GT(SourcesSeparatorY, titles[2].GetBottom());
    EXPECT_LT(SourcesSeparatorY, main->sourceUrlText->GetPosition().y);
    EXPECT_TRUE(RunEventsUntil([&] {
        const wxImage page = CaptureWindow(main->addSourcePage);
        int marked = 0;
        for (int x = 0; x < page.GetWidth(); ++x) {
            marked += page.GetRed(x, SourcesSeparatorY + 1) < 200;
        }
        return marked > page.GetWidth() * 3 / 4;
    }));
    // Ticked boxes show their tick, unticked ones none.
    EXPECT_TRUE(ShowsTick(news));
    EXPECT_TRUE(ShowsTick(own));
    EXPECT_LT(BluePixels(Box(Offered(1))), 20);
    SaveScreenshot(main, "settings-sources");
}

TEST_F(SettingsTest, TheOptionsShowTheStoredValues) {
    ASSERT_TRUE(Start());
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, long>> stored;
        int edgeChoice;
        bool once, notify, sound, onTop, autostart;
        int startChoice;
    } cases[] = {
        // A first start stores "autostart" = 1 and nothing else.
        {"defaults", {}, 2, true, true, true, false, true, 2},
        {"all changed",
         {{EdgeKey(), 2},
          {Key::ShowOnce, 0},
          {Key::Notify, 0},
          {Key::Sound, 0},
          {Key::MainOnTop, 1},
          {Key::Autostart, 0},
          {Key::StartChannel, 0}},
         1,
         false,
         false,
         false,
         true,
         false,
         0},
        {"top edge, sport",
         {{EdgeKey(), 1}, {Key::StartChannel, 1}},
         0,
         true,
         true,
         true,
         false,
         true,
         1},
        {"edge 0", {{EdgeKey(), 0}}, 0, true, true, true, false, true, 2},
        {"edge 4", {{EdgeKey(), 4}}, 0, true, true, true, false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* key :
             {Key::ShowOnce, Key::Notify, Key::Sound, Key::MainOnTop, Key::StartChannel}) {
            AppConfig->DeleteEntry(key);
        }
        AppConfig->DeleteEntry(EdgeKey());
        WriteNumber(Key::Autostart, 1);
        for (const auto& [key, value] : c.stored) {
            WriteNumber(key, value);
        }
        ASSERT_TRUE(OpenSettings());
        EXPECT_EQ(main->barEdgeRadio->GetSelection(), c.edgeChoice);
        EXPECT_EQ(main->onceCheck->GetValue(), c.once);
        EXPECT_EQ(main->notifyCheck->GetValue(), c.notify);
        EXPECT_EQ(main->soundCheck->GetValue(), c.sound);
        EXPECT_EQ(main->onTopCheck->GetValue(), c.onTop);
        EXPECT_EQ(main->autostartCheck->GetValue(), c.autostart);
        EXPECT_EQ(main->startChannelRadio->GetSelection(), c.startChoice);
    }
    EXPECT_EQ(main->barEdgeRadio->GetId(), 8032);
    EXPECT_EQ(main->barEdgeRadio->GetString(0), wxString::FromUTF8("góra"));
    EXPECT_EQ(main->barEdgeRadio->GetString(1), wxString::FromUTF8("dół"));
    EXPECT_EQ(main->barEdgeRadio->GetString(2), "ruchomy");
    EXPECT_EQ(main->startChannelRadio->GetId(), 8031);
    EXPECT_EQ(main->feedbackText->GetLabel(), "Masz uwagi - ");
    EXPECT_EQ(main->feedbackLink->GetLabel(), "napisz do nas");
    EXPECT_TRUE(main->feedbackLink->GetURL().StartsWith("mailto:"));
    EXPECT_EQ(main->saveButton->GetId(), wxID_OK);
    EXPECT_EQ(main->saveButton->GetParent(), main);
    EXPECT_EQ(main->saveButton->GetPosition(), wxPoint(5, main->GetSize().y - 15));
    ASSERT_TRUE(ClickTab(2));
    SaveScreenshot(main, "settings-options");

    // The link texts only show: a click on them opens nothing.
    ASSERT_TRUE(ClickWindow(main->feedbackLink));
    ASSERT_TRUE(ClickTab(0));
    wxWindow* rss = nullptr;
    for (wxWindow* child : main->addSourcePage->GetChildren()) {
        if (child->GetLabel() == " RSS") {
            rss = child;
        }
    }
    ASSERT_NE(rss, nullptr);
    EXPECT_NE(dynamic_cast<LinkLabel*>(rss), nullptr);
    ASSERT_TRUE(ClickWindow(rss));
    // An opener started by the click would have noted its URL by the time it has ended.
    ASSERT_TRUE(PendingEventsHandled());
    ASSERT_TRUE(RunEventsUntil([] { return !StartedProgramsRunning(); }));
    EXPECT_EQ(program.OpenedUrls(), "");
    EXPECT_EQ(main->ViewMode(), VIEW_SETTINGS);
}

TEST_F(SettingsTest, ImagesTheDataFolderLacksComeFromTheInstallationElseTheBandsShrink) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(OpenSettings());
    auto headingY = [&] {
        for (wxWindow* child : main->optionsPage->GetChildren()) {
            if (child->GetLabel() == wxString::FromUTF8("Pasek z wiadomościami")) {
                return child->GetPosition().y;
            }
        }
        return -1;
    };
    // The separator image is 3 high: the first heading stands at 5 + 3 + 6.
    EXPECT_EQ(headingY(), 14);
    EXPECT_TRUE(main->saveBitmap.IsOk());

    wxRemoveFile(wxString::FromUTF8(program.PagePath("li_opcj.gif")));
    wxRemoveFile(wxString::FromUTF8(program.PagePath("zapisz.gif")));
    // Gone from the data folder (a cleaning tool): the installation's copies stand in.
    ASSERT_TRUE(OpenSettings());
    EXPECT_EQ(headingY(), 14);
    EXPECT_TRUE(main->saveBitmap.IsOk());
    ASSERT_TRUE(Save());
    // Lacking in the installation too: the bands shrink, and saving still works.
    const char* installed = std::getenv("BROLAVEK_DATA_DIR");
    const std::string keep = installed != nullptr ? installed : "";
    setenv("BROLAVEK_DATA_DIR", program.PagePath("brak-instalacji").c_str(), 1);
    ASSERT_TRUE(OpenSettings());
    EXPECT_EQ(headingY(), 11);
    EXPECT_FALSE(main->separatorBitmap.IsOk());
    EXPECT_FALSE(main->saveBitmap.IsOk());
    ASSERT_TRUE(Save());
    EXPECT_EQ(main->ViewMode(), VIEW_NEWS);
    if (installed != nullptr) {
        setenv("BROLAVEK_DATA_DIR", keep.c_str(), 1);
    } else {
        unsetenv("BROLAVEK_DATA_DIR");
    }
}

TEST_F(SettingsTest, SaveWritesEveryOptionAndAppliesThemAndTheStartChannel) {
    ASSERT_TRUE(Start());
    const long creationStyle = main->GetWindowStyleFlag();
    ASSERT_TRUE(OpenSettings());
    ASSERT_TRUE(ClickTab(2));
    // Every control away from its stored value.
    auto clickChoice = [&](wxRadioBox* radio, int item) {
        return ClickAt(RadioItemCentre(radio, item)) &&
               RunEventsUntil([&] { return radio->GetSelection() == item; });
    };
    ASSERT_TRUE(clickChoice(main->barEdgeRadio, 1));
    for (wxCheckBox* box : {main->onceCheck, main->notifyCheck, main->soundCheck, main->onTopCheck,
                            main->autostartCheck}) {
        const bool before = box->GetValue();
        ASSERT_TRUE(ClickWindow(box));
        ASSERT_TRUE(RunEventsUntil([&] { return box->GetValue() != before; }));
    }
    ASSERT_TRUE(ClickTab(1));
    ASSERT_TRUE(clickChoice(main->startChannelRadio, START_SPORT));
    ASSERT_TRUE(WriteAutostartEntry("/bin/true"));

    ASSERT_TRUE(Save());
    // On disk at once.
    EXPECT_EQ(OnDisk(Key::Autostart), 0);
    EXPECT_EQ(OnDisk(Key::ShowOnce), 0);
    EXPECT_EQ(OnDisk(Key::Notify), 0);
    EXPECT_EQ(OnDisk(Key::Sound), 0);
    EXPECT_EQ(OnDisk(Key::MainOnTop), 1);
    EXPECT_EQ(OnDisk(Key::StartChannel), START_SPORT);
    EXPECT_EQ(OnDisk(EdgeKey()), EDGE_BOTTOM);
    EXPECT_FALSE(wxFileExists(AutostartEntryPath()));

    // The news pair is off, the sport pair on; the window is on top, in its news view.
    ChannelList& list = program.Channels();
    EXPECT_EQ(list.At(1)->state, CHANNEL_DISABLED);
    EXPECT_EQ(list.At(2)->state, CHANNEL_DISABLED);
    EXPECT_EQ(list.At(3)->state, CHANNEL_MAIN);
    EXPECT_EQ(list.At(4)->state, CHANNEL_PARTNER);
    // The style is replaced as a whole: the creation's other bits are gone.
    EXPECT_NE(creationStyle & ~wxSTAY_ON_TOP, wxNO_BORDER | wxCLIP_CHILDREN | wxSYSTEM_MENU);
    EXPECT_EQ(main->GetWindowStyleFlag(),
              wxNO_BORDER | wxCLIP_CHILDREN | wxSYSTEM_MENU | wxSTAY_ON_TOP);
    EXPECT_EQ(main->ViewMode(), VIEW_NEWS);
    EXPECT_TRUE(main->IsShown());
    EXPECT_FALSE(main->notebook->IsShown());
    EXPECT_FALSE(main->saveButton->IsShown());
}

TEST_F(SettingsTest, SaveWithNothingChangedLeavesTheWindowAsItIs) {
    ASSERT_TRUE(Start());
    const long creationStyle = main->GetWindowStyleFlag();
    // An edge that is none shows as "góra" and is stored as such.
    WriteNumber(EdgeKey(), 4);
    ASSERT_TRUE(OpenSettings());
    // Save refreshes the news pair, which brings fresh news; the news it ends in are read.
    ASSERT_EQ(program.Channels().selectedChannel, 1);
    ASSERT_TRUE(Save());
    EXPECT_FALSE(program.Channels().freshNews);
    EXPECT_EQ(OnDisk(EdgeKey()), EDGE_TOP);
    EXPECT_EQ(main->GetWindowStyleFlag(), creationStyle);
    EXPECT_EQ(OnDisk(Key::MainOnTop), -1);
    // "autostart" is written at every Save, and applied.
    EXPECT_EQ(OnDisk(Key::Autostart), 1);
    EXPECT_TRUE(wxFileExists(AutostartEntryPath()));
}

TEST_F(SettingsTest, SaveDocksAShownBarAndUndocksItOnRuchomy) {
    ASSERT_TRUE(Start());
    TickerBar* bar = program.App().GetTickerBar();
    ASSERT_TRUE(program.App().ShowTickerBar());
    ASSERT_TRUE(RunEventsUntil([&] { return bar->IsShownOnScreen(); }));
    const auto isDock = [&] {
        return WindowAtomNames(bar, "_NET_WM_WINDOW_TYPE") ==
               std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DOCK"};
    };
    ASSERT_FALSE(isDock());
    ASSERT_TRUE(bar->HasFlag(wxSTAY_ON_TOP));

    struct Step {
        int choice;
        int stored;
        bool docked;
    } steps[] = {{0, EDGE_TOP, true}, {1, EDGE_BOTTOM, true}, {2, EDGE_FLOATING, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.choice);
        ASSERT_TRUE(OpenSettings());
        ASSERT_TRUE(ClickTab(2));
        ASSERT_TRUE(ClickAt(RadioItemCentre(main->barEdgeRadio, step.choice)));
        ASSERT_TRUE(
            RunEventsUntil([&] { return main->barEdgeRadio->GetSelection() == step.choice; }));
        ASSERT_TRUE(Save());
        EXPECT_EQ(OnDisk(EdgeKey()), step.stored);
        EXPECT_EQ(program.App().GetTickerBar(), bar);
        EXPECT_TRUE(RunEventsUntil([&] {
            return bar->IsShownOnScreen() && isDock() == step.docked &&
                   bar->HasFlag(wxSTAY_ON_TOP) == !step.docked;
        })) << "dock "
            << isDock() << ", on top " << bar->HasFlag(wxSTAY_ON_TOP);
        // As the window manager has it once it has handled all it was sent: a floating bar
        // stays above other windows and out of task bars; a docked one is not kept above.
        const auto hasState = [&](const char* state) {
            const std::vector<std::string> states = WindowAtomNames(bar, "_NET_WM_STATE");
            return std::find(states.begin(), states.end(), state) != states.end();
        };
        const auto statesAsPlaced = [&] {
            return hasState("_NET_WM_STATE_ABOVE") == !step.docked &&
                   (step.docked || hasState("_NET_WM_STATE_SKIP_TASKBAR"));
        };
        EXPECT_TRUE(RunEventsUntil(statesAsPlaced) && WindowManagerCaughtUp() && statesAsPlaced())
            << "above " << hasState("_NET_WM_STATE_ABOVE") << ", off the task bar "
            << hasState("_NET_WM_STATE_SKIP_TASKBAR");
        if (step.docked) {
            const std::vector<long> strut = WindowCardinals(bar, "_NET_WM_STRUT_PARTIAL");
            ASSERT_EQ(strut.size(), 12u);
            EXPECT_GT(strut[step.stored == EDGE_TOP ? 2 : 3], 0);
        }
    }
}

TEST_F(SettingsTest, AHiddenBarIsMadeByTheViewAndKeepsItsPlaceUntilShown) {
    ASSERT_TRUE(Start());
    program.App().CloseTickerBar();
    ASSERT_TRUE(RunEventsUntil([&] { return program.App().tickerBar == nullptr; }));
    ASSERT_TRUE(OpenSettings());
    TickerBar* bar = program.App().tickerBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsShown());
    EXPECT_EQ(bar->GetName(), "brolavekpasek");

    ASSERT_TRUE(ClickTab(2));
    ASSERT_TRUE(ClickAt(RadioItemCentre(main->barEdgeRadio, 1)));
    ASSERT_TRUE(RunEventsUntil([&] { return main->barEdgeRadio->GetSelection() == 1; }));
    ASSERT_TRUE(Save());
    EXPECT_EQ(OnDisk(EdgeKey()), EDGE_BOTTOM);
    EXPECT_FALSE(bar->IsShown());
    EXPECT_TRUE(bar->HasFlag(wxSTAY_ON_TOP));
}

TEST_F(SettingsTest, TickingAddsOfferedFeedsAndUntickingRemovesThem) {
    AddUserChannels(3);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(OpenSettings());
    // A1 and A2 are ticked (A2 twice over: ticked, unticked, ticked); own feeds 0 and 1,
    // neighbours in the list, are unticked; the built-in news feed is unticked too.
    ASSERT_TRUE(Tick(Offered(1), true));
    ASSERT_TRUE(Tick(Offered(2), true));
    ASSERT_TRUE(Tick(Offered(2), false));
    ASSERT_TRUE(Tick(Offered(2), true));
    ASSERT_TRUE(Tick(Own(0), false));
    ASSERT_TRUE(Tick(Own(1), false));
    ASSERT_TRUE(Tick(Url("/pub/rss/news.xml"), false));
    // A5 is offered but not served: ticked, it is dropped without a word.
    ASSERT_TRUE(Tick(Offered(5), true));
    RecordedLog log;
    ASSERT_TRUE(Save());

    const std::vector<std::string> expected = {Own(2), Offered(1), Offered(2)};
    const std::vector<std::string> urls = ChannelUrls();
    ASSERT_EQ(urls.size(), 5u + expected.size());
    EXPECT_EQ(std::vector<std::string>(urls.begin() + 5, urls.end()), expected);
    EXPECT_EQ(urls[2], Url("/pub/rss/news.xml"));
    EXPECT_EQ(StoredChannels(), expected);
    EXPECT_EQ(program.portal.Hits("/a/5.xml"), 1);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(program.Channels().At(6)->state, CHANNEL_USER);

    // Opened again, the offered feeds that are now followed show ticked.
    ASSERT_TRUE(OpenSettings());
    EXPECT_TRUE(Box(Offered(1))->GetValue());
    EXPECT_TRUE(Box(Offered(2))->GetValue());
    EXPECT_FALSE(Box(Offered(3))->GetValue());
    EXPECT_EQ(Box(Own(0)), nullptr);
    EXPECT_TRUE(Box(Own(2))->GetValue());

    // Unticking an offered feed that is followed removes it.
    ASSERT_TRUE(Tick(Offered(1), false));
    ASSERT_TRUE(Save());
    EXPECT_EQ(StoredChannels(), (std::vector<std::string>{Own(2), Offered(2)}));
}

TEST_F(SettingsTest, OfAFeedOfferedTwiceOnlyTheFirstBoxCounts) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(OpenSettings());
    std::vector<wxCheckBox*> boxes = BoxesOf(Offered(1));
    ASSERT_EQ(boxes.size(), 2u);
    ASSERT_EQ(Box(Offered(1)), boxes[0]);
    EXPECT_EQ(boxes[1]->GetLabel(), "Znowu A 1");

    // The second box ticked alone adds nothing.
    ASSERT_TRUE(ClickWindow(boxes[1]));
    ASSERT_TRUE(RunEventsUntil([&] { return boxes[1]->GetValue(); }));
    ASSERT_TRUE(Save());
    EXPECT_EQ(program.portal.Hits("/a/1.xml"), 0);
    EXPECT_EQ(program.Channels().Count(), 5);

    // Followed, the feed ticks the first box only; the second, unticked, removes nothing.
    ASSERT_TRUE(main->TestCandidateSource(Offered(1)));
    ASSERT_TRUE(OpenSettings());
    boxes = BoxesOf(Offered(1));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0]->GetValue());
    EXPECT_FALSE(boxes[1]->GetValue());
    ASSERT_TRUE(Save());
    EXPECT_EQ(StoredChannels(), std::vector<std::string>{Offered(1)});
}

TEST_F(SettingsTest, TheLimitOfFifteenChannelsHoldsOnThePageAndAtSave) {
    AddUserChannels(9);  // 14 channels
    ASSERT_TRUE(Start());
    ASSERT_EQ(program.Channels().Count(), 14);
    ASSERT_TRUE(OpenSettings());
    auto offeredEnabled = [&] {
        std::vector<bool> enabled;
        for (int i = 1; i <= 5; ++i) {
            enabled.push_back(Box(Offered(i))->IsEnabled());
        }
        return enabled;
    };
    const std::vector<bool> all(5, true);
    EXPECT_EQ(offeredEnabled(), all);

    // One ticked offered feed reaches the limit: the other offered boxes and "Dodaj" close.
    ASSERT_TRUE(Tick(Offered(3), true));
    EXPECT_EQ(offeredEnabled(), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_FALSE(main->addSourceButton->IsEnabled());
    // An own feed unticked makes room again.
    ASSERT_TRUE(Tick(Own(4), false));
    EXPECT_EQ(offeredEnabled(), all);
    EXPECT_TRUE(main->addSourceButton->IsEnabled());
    ASSERT_TRUE(Tick(Offered(1), true));
    EXPECT_FALSE(main->addSourceButton->IsEnabled());

    // Save adds A1 first (the order of the offered list), finds the list full for A3, and
    // only then removes the unticked own feed.
    ASSERT_TRUE(Save());
    std::vector<std::string> expected;
    for (int i = 0; i < 9; ++i) {
        if (i != 4) {
            expected.push_back(Own(i));
        }
    }
    expected.push_back(Offered(1));
    EXPECT_EQ(StoredChannels(), expected);
    EXPECT_EQ(program.Channels().Count(), 14);
    EXPECT_EQ(program.portal.Hits("/a/3.xml"), 0);

    // With fifteen channels the page opens with the unticked offered boxes and "Dodaj" shut.
    program.Channels().AddUserChannel(std::make_shared<Channel>(Own(4), "", CHANNEL_USER));
    program.Channels().SaveChannels();
    ASSERT_TRUE(OpenSettings());
    EXPECT_EQ(offeredEnabled(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_TRUE(Box(Offered(1))->GetValue());
    EXPECT_FALSE(main->addSourceButton->IsEnabled());
}

TEST_F(SettingsTest, DodajTestsTheTypedAddress) {
    AddUserChannels(1);
    ServeFeed("/inny.xml", "Inny kanał");
    program.portal.Serve("/strona.html", "<html><body>Nie RSS</body></html>");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(OpenSettings());
    RecordedLog log;

    // The hint itself, and a page that is no feed: the message, nothing added.
    for (const std::string& typed : {std::string(), Url("/strona.html")}) {
        SCOPED_TRACE(typed);
        log.errors.clear();
        if (!typed.empty()) {
            ASSERT_TRUE(TypeInto(main->sourceUrlText, typed));
        }
        const auto rebuilt = Rebuilding();
        ASSERT_TRUE(ClickWindow(main->addSourceButton));
        ASSERT_TRUE(RunEventsUntil([&] { return !log.errors.empty(); }));
        EXPECT_EQ(log.errors, std::vector<wxString>{wxString::FromUTF8(kRejected)});
        EXPECT_EQ(program.Channels().Count(), 6);
        ASSERT_TRUE(PendingEventsHandled());
        EXPECT_FALSE(*rebuilt);
    }

    // A feed typed with blanks around it is added and the view rebuilt around it.
    log.errors.clear();
    ASSERT_TRUE(TypeInto(main->sourceUrlText, "  " + Url("/inny.xml") + " "));
    auto rebuilt = Rebuilding();
    ASSERT_TRUE(ClickWindow(main->addSourceButton));
    ASSERT_TRUE(SettingsShown(*rebuilt));
    EXPECT_TRUE(log.errors.empty());
    ASSERT_NE(Box(Url("/inny.xml")), nullptr);
    EXPECT_TRUE(Box(Url("/inny.xml"))->GetValue());
    EXPECT_EQ(Box(Url("/inny.xml"))->GetLabel(), wxString::FromUTF8("Inny kanał"));
    EXPECT_EQ(main->ViewMode(), VIEW_SETTINGS);
    EXPECT_EQ(StoredChannels(), (std::vector<std::string>{Own(0), Url("/inny.xml")}));

    // A feed already followed is fetched, adds nothing, says nothing, and rebuilds the view.
    const int hits = program.portal.Hits("/own/0.xml");
    ASSERT_TRUE(TypeInto(main->sourceUrlText, Own(0)));
    rebuilt = Rebuilding();
    ASSERT_TRUE(ClickWindow(main->addSourceButton));
    ASSERT_TRUE(SettingsShown(*rebuilt));
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(program.portal.Hits("/own/0.xml"), hits + 1);
    EXPECT_EQ(program.Channels().Count(), 7);
}

TEST_F(SettingsTest, TheSecondPageAndTheListLinkWriteAndLoadTheListAnew) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(OpenSettings());
    const std::string page = program.PagePath("listaKanalow.htm");
    struct Case {
        const char* name;
        std::function<bool()> trigger;
    } cases[] = {
        {"switching to the page", [&] { return ClickTab(1); }},
        {"the list link",
         [&] {
             bool cancel = false;
             main->OnBeforeNavigate(*main->sourcesPane, "wcmd://4/0", cancel);
             return cancel;
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A channel that came in without the list being saved: the page does not show it.
        const std::string title = "Dodany pozniej " + std::to_string(++n);
        const std::string path = "/pozniej" + std::to_string(n) + ".xml";
        ServeFeed(path, title);
        ASSERT_TRUE(main->TestCandidateSource(Url(path)));
        ASSERT_EQ(ReadFileText(page).find(title), std::string::npos);
        ASSERT_TRUE(c.trigger());
        EXPECT_TRUE(RunEventsUntil([&] {
            return ReadFileText(page).find(title) != std::string::npos &&
                   main->sourcesPane->CurrentUrl() == "file://" + page &&
                   !main->sourcesPane->IsLoading();
        }));
        EXPECT_EQ(StoredChannels().back(), Url(path));
    }
    SaveScreenshot(main, "settings-list");
}

TEST_F(SettingsTest, TheProxyButtonOpensTheDialogBesideTheWindow) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(OpenSettings());
    ASSERT_TRUE(ClickTab(2));
    wxWindow* button = main->optionsPage->FindWindow(8035);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetLabel(), "Konfiguruj Proxy");
    const wxPoint expected = main->GetPosition() + wxPoint(30, 100);
    ModalDriver driver([&](wxDialog* dialog) {
        EXPECT_EQ(dialog->GetName(), "popupInfo");
        EXPECT_EQ(dialog->GetTitle(), "Ustaw Proxy");
        EXPECT_EQ(dialog->GetParent(), nullptr);
        EXPECT_EQ(dialog->GetPosition(), expected);
        EXPECT_EQ(ScreenFrameRect(dialog).GetPosition(), expected);
        EXPECT_TRUE(dialog->HasFlag(wxSTAY_ON_TOP));
        // A dialog's own border and title bar, apart from the window behind it.
        EXPECT_TRUE(dialog->HasFlag(wxCAPTION));
        EXPECT_TRUE(dialog->HasFlag(wxCLOSE_BOX));
        EXPECT_NE(dialog->FindWindow(ID_PROXY_OK), nullptr);
        dialog->EndModal(wxID_CANCEL);
    });
    ASSERT_TRUE(ClickWindow(button));
    EXPECT_TRUE(RunEventsUntil([&] { return driver.ran; }));
    // The dialog is gone with the handler; the view stays.
    EXPECT_TRUE(RunEventsUntil([] {
        for (wxWindow* window : wxTopLevelWindows) {
            if (window->GetName() == "popupInfo") {
                return false;
            }
        }
        return true;
    }));
    EXPECT_EQ(main->ViewMode(), VIEW_SETTINGS);
}

TEST_F(SettingsTest, TheAddSourcePromptTestsTheAddressAndReloadsTheList) {
    ServeFeed("/inny.xml", "Inny kanal");
    program.portal.Serve("/strona.html", "<html><body>Nie RSS</body></html>");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(OpenSettings());
    RecordedLog log;
    const std::string page = program.PagePath("listaKanalow.htm");
    struct Case {
        const char* name;
        std::string typed;  // empty: the prompt is cancelled
        bool added;
        bool message;
    } cases[] = {
        {"cancelled", "", false, false},
        {"no feed", Url("/strona.html"), false, true},
        {"a feed with blanks around it", " " + Url("/inny.xml") + "  ", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.errors.clear();
        const int count = program.Channels().Count();
        const int hits = program.portal.Hits("/strona.html") + program.portal.Hits("/inny.xml");
        WriteFileText(page, "");
        ASSERT_TRUE(UsePrompt(c.typed));
        if (c.typed.empty()) {
            // Nothing is downloaded, saved or shown again, once the command has run out.
            ASSERT_TRUE(PendingEventsHandled());
            EXPECT_EQ(program.portal.Hits("/strona.html") + program.portal.Hits("/inny.xml"), hits);
            EXPECT_EQ(ReadFileText(page), "");
        } else {
            // The list is saved and shown again whatever the test found.
            ASSERT_TRUE(RunEventsUntil([&] { return !ReadFileText(page).empty(); }, 15000));
            EXPECT_GT(program.portal.Hits("/strona.html") + program.portal.Hits("/inny.xml"), hits);
        }
        EXPECT_EQ(program.Channels().Count(), count + (c.added ? 1 : 0));
        EXPECT_EQ(log.errors.size(), c.message ? 1u : 0u);
        if (c.message && !log.errors.empty()) {
            EXPECT_EQ(log.errors[0], wxString::FromUTF8(kRejected));
        }
    }
    EXPECT_EQ(StoredChannels(), std::vector<std::string>{Url("/inny.xml")});
    EXPECT_NE(ReadFileText(page).find("Inny kanal"), std::string::npos);
}

TEST_F(SettingsTest, AnOfferedFeedAddedThroughThePromptStaysAtTheNextSave) {
    Start();
    OpenSettings();
    ASSERT_FALSE(Box(Offered(3))->GetValue());
    ASSERT_TRUE(UsePrompt(Offered(3)));
    ASSERT_TRUE(
        RunEventsUntil([&] { return program.Channels().FindChannel(Offered(3)) != 0; }, 15000));
    // Its box on the first page tells that it is followed now.
    EXPECT_TRUE(Box(Offered(3))->GetValue());

    ASSERT_TRUE(Save());
    EXPECT_NE(program.Channels().FindChannel(Offered(3)), 0);
    EXPECT_EQ(StoredChannels(), std::vector<std::string>{Offered(3)});
}

}  // namespace
