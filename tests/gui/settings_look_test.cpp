// The settings view and the proxy dialog as a user of a Polish desktop sees them: every
// text whole and inside its window at the desktop's usual font and one size larger, a
// first page that scrolls to every box, a "Dodaj" that looks shut when it is, buttons
// whose texts are underlined as their font is, and the toolkit's own texts in Polish.

#include <gtest/gtest.h>

#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <dlfcn.h>

#include <algorithm>
#include <clocale>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/stockitem.h>
#include <wx/textctrl.h>

#include "app/AppConfig.h"
#include "app/ConfigKeys.h"
#include "platform/gui/ToolkitTexts.h"
#include "tests/gui/support/DesktopFont.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/ModalDriver.h"
#include "tests/gui/support/RunningProgram.h"
#include "tests/gui/support/TickMarks.h"
#include "tests/gui/support/Typing.h"
#include "ui/ProxyDialog.h"
#include "ui/SettingsIds.h"
#include "ui/SettingsStyle.h"

namespace {

// The C library's locale categories, and the locale each was in when the program started.
const int kLocaleCategories[] = {LC_CTYPE,    LC_NUMERIC,  LC_TIME, LC_COLLATE,
                                 LC_MONETARY, LC_MESSAGES, LC_ALL};
std::map<int, std::string> startLocale;

// The changes of the C library's locale asked for while the toolkit's texts were set up,
// in order.
bool watchingLocale = false;
std::vector<std::pair<int, std::string>> localeChanges;

// The program as it starts: the toolkit's texts in Polish before anything else.
class PolishProgram : public ProgramUnderTest {
  public:
    bool OnInit() override {
        for (int category : kLocaleCategories) {
            startLocale[category] = std::setlocale(category, nullptr);
        }
        watchingLocale = true;
        UsePolishToolkitTexts();
        watchingLocale = false;
        return ProgramUnderTest::OnInit();
    }
};

}  // namespace

// Stands in for the C library's setlocale to note every change asked for, also one to a
// locale this machine lacks, and hands the call on.
extern "C" char* setlocale(int category, const char* locale) noexcept {
    using Setlocale = char* (*)(int, const char*);
    static const auto real = reinterpret_cast<Setlocale>(dlsym(RTLD_NEXT, "setlocale"));
    if (watchingLocale && locale != nullptr) {
        localeChanges.emplace_back(category, locale);
    }
    return real(category, locale);
}

wxApp* CreateGuiTestApp() {
    return new PolishProgram;
}

namespace {

// One text a native widget shows: where its letters lie on the screen, and the room its
// widget gives it.
struct ShownText {
    std::string text;
    wxRect letters;
    wxRect room;
    bool shown = false;
};

wxRect OnScreen(GtkWidget* widget, int x, int y, int width, int height) {
    int originX = 0;
    int originY = 0;
    gdk_window_get_origin(gtk_widget_get_window(widget), &originX, &originY);
    return wxRect(originX + x, originY + y, width, height);
}

void CollectTexts(GtkWidget* widget, std::vector<ShownText>& texts);

void CollectChildTexts(GtkWidget* widget, gpointer texts) {
    CollectTexts(widget, *static_cast<std::vector<ShownText>*>(texts));
}

// The texts of a widget and of every widget inside it: labels (of static texts, check
// boxes, buttons, radio items, tabs) and the text of fields.
void CollectTexts(GtkWidget* widget, std::vector<ShownText>& texts) {
    if (!gtk_widget_get_visible(widget)) {
        return;
    }
    GtkAllocation area;
    gtk_widget_get_allocation(widget, &area);
    if (GTK_IS_LABEL(widget)) {
        GtkLabel* label = GTK_LABEL(widget);
        const std::string text = gtk_label_get_text(label);
        if (!text.empty()) {
            PangoRectangle extent;
            pango_layout_get_pixel_extents(gtk_label_get_layout(label), nullptr, &extent);
            int x = 0;
            int y = 0;
            gtk_label_get_layout_offsets(label, &x, &y);
            texts.push_back(
                {text, OnScreen(widget, x + extent.x, y + extent.y, extent.width, extent.height),
                 OnScreen(widget, area.x, area.y, area.width, area.height),
                 gtk_widget_get_mapped(widget) != FALSE});
        }
    } else if (GTK_IS_ENTRY(widget)) {
        GtkEntry* entry = GTK_ENTRY(widget);
        const std::string text = gtk_entry_get_text(entry);
        if (!text.empty()) {
            PangoRectangle extent;
            pango_layout_get_pixel_extents(gtk_entry_get_layout(entry), nullptr, &extent);
            int x = 0;
            int y = 0;
            gtk_entry_get_layout_offsets(entry, &x, &y);
            GdkRectangle textArea;
            gtk_entry_get_text_area(entry, &textArea);
            texts.push_back({text,
                             OnScreen(widget, area.x + x + extent.x, area.y + y + extent.y,
                                      extent.width, extent.height),
                             OnScreen(widget, area.x + textArea.x, area.y + textArea.y,
                                      textArea.width, textArea.height),
                             gtk_widget_get_mapped(widget) != FALSE});
        }
    }
    if (GTK_IS_CONTAINER(widget)) {
        gtk_container_forall(GTK_CONTAINER(widget), CollectChildTexts, &texts);
    }
}

// What the window's native widgets show, in order.
std::string ShownTextOf(wxWindow* window) {
    std::vector<ShownText> texts;
    if (window != nullptr) {
        CollectTexts(window->GetHandle(), texts);
    }
    std::string shown;
    for (const ShownText& text : texts) {
        shown += (shown.empty() ? "" : " ") + text.text;
    }
    return shown;
}

std::string Describe(const wxRect& rect) {
    return std::to_string(rect.x) + "," + std::to_string(rect.y) + " " +
           std::to_string(rect.width) + "x" + std::to_string(rect.height);
}

// What keeps a text of the widget from showing whole: it is hidden, or its letters run
// past its own widget, past `control` or past `area` (all on the screen).
void CheckTexts(GtkWidget* widget, const wxRect& control, const wxRect& area,
                std::vector<std::string>& faults) {
    std::vector<ShownText> texts;
    CollectTexts(widget, texts);
    for (const ShownText& text : texts) {
        const std::string where = "\"" + text.text + "\" at " + Describe(text.letters);
        if (!text.shown) {
            faults.push_back(where + " is not shown");
        } else if (!text.room.Contains(text.letters)) {
            faults.push_back(where + " is cut by its widget " + Describe(text.room));
        } else if (!control.Contains(text.letters)) {
            faults.push_back(where + " runs past its control " + Describe(control));
        } else if (!area.Contains(text.letters)) {
            faults.push_back(where + " runs past its page " + Describe(area));
        }
    }
}

// Every control of the window lies inside `area` and shows its texts whole there.
std::vector<std::string> TextFaults(wxWindow* window, const wxRect& area) {
    std::vector<std::string> faults;
    for (wxWindow* control : window->GetChildren()) {
        if (!control->IsShown()) {
            continue;
        }
        const wxRect rect = control->GetScreenRect();
        if (!area.Contains(rect)) {
            faults.push_back(wxString(control->GetClassInfo()->GetClassName()).utf8_string() +
                             " \"" + control->GetLabel().utf8_string() + "\" at " + Describe(rect) +
                             " lies outside " + Describe(area));
        }
        CheckTexts(control->GetHandle(), rect, area, faults);
    }
    return faults;
}

// The tabs of the notebook: each label shown whole inside the notebook, no scroll arrows.
std::vector<std::string> TabFaults(wxNotebook* notebook) {
    std::vector<std::string> faults;
    GtkNotebook* native = GTK_NOTEBOOK(notebook->GetHandle());
    const wxRect rect = notebook->GetScreenRect();
    for (int i = 0; i < gtk_notebook_get_n_pages(native); ++i) {
        GtkWidget* tab = gtk_notebook_get_tab_label(native, gtk_notebook_get_nth_page(native, i));
        CheckTexts(tab, rect, rect, faults);
    }
    return faults;
}

// The page's whole content on the screen: for a page that scrolls, all it scrolls through.
wxRect ContentArea(wxWindow* page) {
    const wxRect visible(page->ClientToScreen(wxPoint(0, 0)), page->GetClientSize());
    auto* scrolled = dynamic_cast<wxScrolledWindow*>(page);
    if (scrolled == nullptr) {
        return visible;
    }
    const wxPoint origin = page->ClientToScreen(scrolled->CalcScrolledPosition(wxPoint(0, 0)));
    return wxRect(origin.x, origin.y, visible.width,
                  std::max(scrolled->GetVirtualSize().y, visible.height));
}

// Where the window's inside lies on the screen, as the display has it: below the window
// manager's title bar when it has one.
wxRect ClientArea(wxWindow* window) {
    return wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
}

std::string Lines(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) {
        text += fault + "\n";
    }
    return text;
}

// One turn of the mouse wheel over the window, as XTest gives it.
bool TurnWheel(wxWindow* window, bool down) {
    if (!MoveMouseTo(CentreOf(window))) {
        return false;
    }
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    // The buttons X gives the wheel: 4 turns it up, 5 down.
    const unsigned button = down ? 5 : 4;
    const bool sent = XTestFakeButtonEvent(display, button, True, CurrentTime) &&
                      XTestFakeButtonEvent(display, button, False, CurrentTime);
    XSync(display, False);
    return sent;
}

// Turns the wheel over the page until the control lies whole in its visible part.
bool ScrollIntoView(wxScrolledWindow* page, wxWindow* control) {
    const wxRect visible(page->ClientToScreen(wxPoint(0, 0)), page->GetClientSize());
    for (int turns = 0; turns < 40; ++turns) {
        if (visible.Contains(control->GetScreenRect())) {
            return true;
        }
        const int before = page->GetViewStart().y;
        const bool down = control->GetScreenPosition().y > visible.y;
        if (!TurnWheel(page, down) ||
            !RunEventsUntil([&] { return page->GetViewStart().y != before; }, 3000)) {
            return false;
        }
    }
    return false;
}

// Hands the red, green and blue of every pixel the window shows on the screen to `visit`.
void VisitPixels(wxWindow* window, const std::function<void(int, int, int)>& visit) {
    const wxImage shot = CaptureWindow(window);
    const unsigned char* rgb = shot.GetData();
    for (long i = 0; i < static_cast<long>(shot.GetWidth()) * shot.GetHeight(); ++i, rgb += 3) {
        visit(rgb[0], rgb[1], rgb[2]);
    }
}

// The link colour of the settings view's buttons: dark red.
int LinkRedPixels(wxWindow* window) {
    int count = 0;
    VisitPixels(window, [&](int r, int g, int b) { count += r > 110 && g < 60 && b < 60; });
    return count;
}

// The longest run of reddish pixels along one row of what the window shows: the text's
// underline, where it is drawn, runs the text's whole width; a stroke of a letter is short.
int LongestRedRow(wxWindow* window) {
    const wxImage shot = CaptureWindow(window);
    int longest = 0;
    for (int y = 0; y < shot.GetHeight(); ++y) {
        int run = 0;
        for (int x = 0; x < shot.GetWidth(); ++x) {
            const int r = shot.GetRed(x, y);
            const bool red = r > shot.GetGreen(x, y) + 40 && r > shot.GetBlue(x, y) + 40;
            run = red ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// Whether the button shows its text underlined: a red line under at least most of it, in
// the device pixels of the screen.
bool ShowsUnderline(wxButton* button) {
    const int text = button->GetTextExtent(button->GetLabelText()).x;
    const int scale = CaptureWindow(button).GetWidth() / button->GetSize().x;
    return LongestRedRow(button) * 5 >= text * scale * 4;
}

// The darkest grey level the window shows: text in black or red is darker than a greyed one.
int DarkestLevel(wxWindow* window) {
    int darkest = 255;
    VisitPixels(window, [&](int r, int g, int b) { darkest = std::min(darkest, (r + g + b) / 3); });
    return darkest;
}

// Rows of a picture, top and bottom included; none when `top` is -1.
struct Rows {
    int top = -1;
    int bottom = -1;
    int Height() const { return top < 0 ? 0 : bottom - top + 1; }
};

// The next run of rows from `from` down with a pixel between the columns `left` and
// `right` for which `ink` holds.
Rows NextInkRows(const wxImage& shot, int from, int left, int right,
                 const std::function<bool(int, int, int)>& ink) {
    Rows rows;
    for (int y = from; y < shot.GetHeight(); ++y) {
        bool inked = false;
        for (int x = left; x < right && !inked; ++x) {
            inked = ink(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y));
        }
        if (inked) {
            rows.top = rows.top < 0 ? y : rows.top;
            rows.bottom = y;
        } else if (rows.top >= 0) {
            break;
        }
    }
    return rows;
}

// The rows that all the inked pixels of the picture span.
Rows InkRows(const wxImage& shot, const std::function<bool(int, int, int)>& ink) {
    Rows all;
    for (Rows run = NextInkRows(shot, 0, 0, shot.GetWidth(), ink); run.top >= 0;
         run = NextInkRows(shot, run.bottom + 1, 0, shot.GetWidth(), ink)) {
        all.top = all.top < 0 ? run.top : all.top;
        all.bottom = run.bottom;
    }
    return all;
}

// The pages' dark blue of headings and buttons, and the anti-aliased edges of its letters.
bool PageBlue(int r, int, int b) {
    return b > 100 && b > r + 50;
}

// The letters of the toolkit's controls.
bool Dark(int r, int g, int b) {
    return std::max({r, g, b}) < 110;
}

// Letters on the pages' blue.
bool White(int r, int g, int b) {
    return std::min({r, g, b}) > 200;
}

constexpr int kOwnSources = 10;

class SettingsLook : public testing::Test {
  protected:
    void StartWith(const std::string& font, int ownSources) {
        ASSERT_TRUE(UseDesktopFont(font));
        // The window at the size it has on a first start.
        program.PlaceMainWindow(wxRect(20, 20, 310, 428));
        std::string file =
            "[Kraj]\nNAZWA=Kraj i świat\nILE=3\n"
            "[Kraj/K1]\nKANAL=Wiadomości z kraju\nURL=" +
            Offered(1) + "\n[Kraj/K2]\nKANAL=Świat\nURL=" + Offered(2) +
            "\n[Kraj/K3]\nKANAL=Gospodarka i finanse\nURL=" + Offered(3) +
            "\n[Sport]\nNAZWA=Sport i rozrywka\nILE=2\n"
            "[Sport/K1]\nKANAL=Piłka nożna\nURL=" +
            Offered(4) + "\n[Sport/K2]\nKANAL=Kino, muzyka i książki\nURL=" + Offered(5) + "\n";
        program.portal.Serve(
            "/pub/exe/kansetup.cnf",
            std::string(wxString::FromUTF8(file).mb_str(wxCSConv(wxFONTENCODING_CP1250))));
        const char* titles[] = {"Wiadomości lokalne z Pomorza i Kujaw", "Technologie",
                                "Dziennik Bałtycki – najnowsze informacje", "Pogoda"};
        for (int i = 0; i < ownSources; ++i) {
            program.AddUserChannel(OwnPath(i),
                                   titles[i % 4] + std::string(" ") + std::to_string(i + 1));
        }
        OpenAppConfig();
        WriteNumber(Key::UseProxy, 1);
        WriteNumber(Key::ProxyAuth, 1);
        WriteText(Key::ProxyServer, "proxy.example.pl");
        WriteNumber(Key::ProxyPort, 8080);
        WriteText(Key::ProxyUser, "jan.kowalski");
        WriteProtectedText(Key::ProxyPass, "tajne");
        CloseAppConfig();

        ASSERT_TRUE(program.Start());
        ASSERT_TRUE(program.WaitForHeadlines());
        main = program.Main();
        ASSERT_EQ(main->GetSize(), wxSize(310, 428));
        bool cancel = false;
        main->OnBeforeNavigate(*main->topPane, "wcnl://300/", cancel);
        ASSERT_TRUE(RunEventsUntil([&] {
            return main->notebook != nullptr && main->notebook->IsShownOnScreen() &&
                   main->addSourcePage->GetScreenPosition().y >=
                       main->notebook->GetScreenPosition().y + 20;
        }));
    }

    std::string Offered(int i) const { return program.portal.Url("/a/" + std::to_string(i)); }
    static std::string OwnPath(int i) { return "/own/" + std::to_string(i) + ".xml"; }
    wxCheckBox* OwnBox(int i) const {
        return dynamic_cast<wxCheckBox*>(wxWindow::FindWindowByName(
            wxString::FromUTF8(program.portal.Url(OwnPath(i))), main->addSourcePage));
    }

    // Clicks the tab of the page and waits until the page shows, laid out.
    bool ShowPage(int index) {
        wxNotebook* notebook = main->notebook;
        wxWindow* page = notebook->GetPage(index);
        for (int y = 2; y < 60; y += 3) {
            for (int x = 2; x < notebook->GetSize().x; x += 3) {
                long flags = 0;
                if (notebook->HitTest(wxPoint(x, y), &flags) == index &&
                    (flags & wxBK_HITTEST_ONLABEL) != 0) {
                    return ClickAt(notebook->ClientToScreen(wxPoint(x, y))) && RunEventsUntil([&] {
                               return notebook->GetSelection() == index &&
                                      page->IsShownOnScreen() &&
                                      page->GetScreenPosition().y >=
                                          notebook->GetScreenPosition().y + 20;
                           });
                }
            }
        }
        return false;
    }

    RunningProgram program;
    MainFrame* main = nullptr;
};

class TextsFit : public SettingsLook, public testing::WithParamInterface<const char*> {
  protected:
    // "10" or "11", for the screenshots' names.
    std::string Size() const {
        const std::string font = GetParam();
        return font.substr(font.rfind(' ') + 1);
    }
};

TEST_P(TextsFit, OnEveryPageOfTheSettingsView) {
    StartWith(GetParam(), kOwnSources);
    // All three tabs show whole, none behind scroll arrows.
    EXPECT_EQ(Lines(TabFaults(main->notebook)), "");
    const char* names[] = {"sources", "channels", "options"};
    for (int index : {2, 1, 0}) {
        SCOPED_TRACE(names[index]);
        ASSERT_TRUE(ShowPage(index));
        wxWindow* page = main->notebook->GetPage(index);
        // The page lies inside the window, its controls inside the page.
        EXPECT_TRUE(main->GetScreenRect().Contains(page->GetScreenRect()));
        EXPECT_EQ(Lines(TextFaults(page, ContentArea(page))), "");
        if (index == 1) {
            // The channel list shown in its pane: its lines of text, smoothed, in many shades.
            EXPECT_TRUE(RunEventsUntil([&] {
                return !main->sourcesPane->IsLoading() &&
                       CountColours(CaptureWindow(main->sourcesPanePanel)) >= 32;
            }));
        }
        SaveScreenshot(main, "settings-" + std::string(names[index]) + "-" + Size());
    }
}

TEST_P(TextsFit, InTheProxyDialog) {
    StartWith(GetParam(), 0);
    ASSERT_TRUE(ShowPage(2));
    std::vector<std::string> faults;
    bool captioned = false;
    std::string cancel;
    ModalDriver driver([&](wxDialog* dialog) {
        cancel = ShownTextOf(dialog->FindWindow(wxID_CANCEL));
        // Drawn once its ticked box shows the tick.
        EXPECT_TRUE(ShowsTick(static_cast<ProxyDialog*>(dialog)->useProxyCheckBox));
        captioned = dialog->HasFlag(wxCAPTION) && dialog->GetTitle() == "Ustaw Proxy";
        faults = TextFaults(dialog, ClientArea(dialog));
        SaveScreenshot(ClientArea(dialog), "proxy-dialog-" + Size());
        dialog->EndModal(wxID_CANCEL);
    });
    ASSERT_TRUE(ClickWindow(main->optionsPage->FindWindow(ID_PROXY_SETTINGS)));
    ASSERT_TRUE(RunEventsUntil([&] { return driver.ran; }));
    EXPECT_TRUE(captioned);
    EXPECT_EQ(cancel, "Anuluj");
    EXPECT_EQ(Lines(faults), "");
}

TEST_P(TextsFit, InTheAddSourcePromptWithItsButtonsInPolish) {
    StartWith(GetParam(), 0);
    std::vector<std::string> buttons;
    std::vector<std::string> faults;
    ModalDriver driver([&](wxDialog* dialog) {
        for (int id : {wxID_OK, wxID_CANCEL}) {
            buttons.push_back(ShownTextOf(dialog->FindWindow(id)));
        }
        faults = TextFaults(dialog, ClientArea(dialog));
        // Drawn once its field shows the hint selected.
        wxWindow* field = nullptr;
        for (wxWindow* child : dialog->GetChildren()) {
            field = dynamic_cast<wxTextCtrl*>(child) != nullptr ? child : field;
        }
        EXPECT_TRUE(RunEventsUntil([&] { return field != nullptr && BluePixels(field) > 100; }));
        SaveScreenshot(ClientArea(dialog), "add-source-prompt-" + Size());
        dialog->EndModal(wxID_CANCEL);
    });
    bool cancel = false;
    main->OnBeforeNavigate(*main->topPane, "wcmd://5/0", cancel);
    ASSERT_TRUE(WaitAroundModal([&] { return driver.ran; }));
    EXPECT_EQ(buttons, (std::vector<std::string>{"OK", "Anuluj"}));
    EXPECT_EQ(Lines(faults), "");
}

INSTANTIATE_TEST_SUITE_P(DesktopFonts, TextsFit,
                         testing::Values("DejaVu Sans 10", "DejaVu Sans 11"),
                         [](const testing::TestParamInfo<const char*>& font) {
                             return font.index == 0 ? std::string("UsualSize")
                                                    : std::string("OneSizeLarger");
                         });

TEST(ToolkitTexts, ArePolishWithoutTouchingTheLocale) {
    EXPECT_EQ(wxGetStockLabel(wxID_CANCEL), "&Anuluj");
    // Numbers and file names are read as before: no category of the locale is asked to take
    // another locale, even one this machine lacks. (The toolkit may look at the locale the
    // environment names, "", and go back to the one in force.)
    for (const auto& [category, locale] : localeChanges) {
        EXPECT_TRUE(locale.empty() || locale == startLocale[category])
            << "category " << category << " asked to take \"" << locale << "\"";
    }
    // And every category is back in the locale it started in.
    for (int category : kLocaleCategories) {
        EXPECT_EQ(std::setlocale(category, nullptr), startLocale[category]) << category;
    }
}

// Holds on an unscaled desktop and on a scaled one alike: the channel list's heading and
// its button show their letters (accents and tails included) at least nine tenths as tall
// as the start-channel choices above them, as the page and the controls are drawn at the
// same scale.
TEST_F(SettingsLook, TheChannelListsTextsAreAsLargeAsTheControlsBesideThem) {
    StartWith("DejaVu Sans 10", 0);
    ASSERT_TRUE(ShowPage(1));
    ASSERT_TRUE(RunEventsUntil([&] {
        return !main->sourcesPane->IsLoading() &&
               CountColours(CaptureWindow(main->sourcesPanePanel)) >= 32;
    }));
    SaveScreenshot(main, "settings-channel-list");
    const Rows choices = InkRows(CaptureWindow(main->startChannelRadio), Dark);
    ASSERT_GT(choices.Height(), 0);

    // "Twoje źródła" first, down the left half (a link stands at the right), then the
    // "+ Dodaj źródło RSS" button: its white letters on its blue.
    const wxImage page = CaptureWindow(main->sourcesPanePanel);
    const int half = page.GetWidth() / 2;
    const Rows heading = NextInkRows(page, 0, 0, half, PageBlue);
    const Rows button = NextInkRows(page, heading.bottom + 1, 0, half, PageBlue);
    ASSERT_GT(button.Height(), 0);
    int left = half;
    int right = 0;
    const int middle = button.top + button.Height() / 2;
    for (int x = 0; x < half; ++x) {
        if (PageBlue(page.GetRed(x, middle), page.GetGreen(x, middle), page.GetBlue(x, middle))) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    ASSERT_GT(right - left, 8);
    // Inside its rounded corners.
    const wxImage face =
        page.GetSubImage(wxRect(left + 4, button.top + 2, right - left - 8, button.Height() - 4));
    const Rows buttonText = InkRows(face, White);
    EXPECT_GE(heading.Height() * 10, choices.Height() * 9)
        << heading.Height() << " against " << choices.Height();
    EXPECT_GE(buttonText.Height() * 10, choices.Height() * 9)
        << buttonText.Height() << " against " << choices.Height();
}

TEST_F(SettingsLook, TheFirstPageScrollsToEveryOwnSource) {
    StartWith("DejaVu Sans 10", kOwnSources);
    auto* page = dynamic_cast<wxScrolledWindow*>(main->addSourcePage);
    ASSERT_NE(page, nullptr) << "the first page does not scroll";
    for (int i = 0; i < kOwnSources; ++i) {
        SCOPED_TRACE(i);
        wxCheckBox* box = OwnBox(i);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->GetValue());
        // Turned down, the wheel brings the box into view; a click unticks it.
        ASSERT_TRUE(ScrollIntoView(page, box));
        ASSERT_TRUE(ClickWindow(box));
        EXPECT_TRUE(RunEventsUntil([&] { return !box->GetValue(); }));
    }
    SaveScreenshot(main, "settings-sources-scrolled");
}

TEST_F(SettingsLook, AShutDodajLooksShut) {
    // Fifteen channels: "Dodaj" is shut until an own source is unticked.
    StartWith("DejaVu Sans 10", kOwnSources);
    wxButton* dodaj = main->addSourceButton;
    ASSERT_FALSE(dodaj->IsEnabled());
    auto* page = dynamic_cast<wxScrolledWindow*>(main->addSourcePage);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ScrollIntoView(page, dodaj));
    const int shutRed = LinkRedPixels(dodaj);
    const int shutDarkest = DarkestLevel(dodaj);
    SaveScreenshot(dodaj, "dodaj-shut");

    ASSERT_TRUE(ScrollIntoView(page, OwnBox(0)));
    ASSERT_TRUE(ClickWindow(OwnBox(0)));
    ASSERT_TRUE(RunEventsUntil([&] { return dodaj->IsEnabled(); }));
    ASSERT_TRUE(ScrollIntoView(page, dodaj));
    EXPECT_TRUE(RunEventsUntil([&] { return LinkRedPixels(dodaj) > 20; }));
    SaveScreenshot(dodaj, "dodaj-open");
    // Shut, its text is neither red nor dark: greyed, as the desktop shows a shut button.
    EXPECT_EQ(shutRed, 0);
    EXPECT_GT(shutDarkest, 100);
}

// The toolkit draws a button's text without its font's underline.
TEST_F(SettingsLook, TheButtonsShowTheirTextsUnderlined) {
    StartWith("DejaVu Sans 10", 0);
    wxButton* dodaj = main->addSourceButton;
    auto* page = dynamic_cast<wxScrolledWindow*>(main->addSourcePage);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ScrollIntoView(page, dodaj));
    ASSERT_TRUE(RunEventsUntil([&] { return LinkRedPixels(dodaj) > 20; }));
    EXPECT_TRUE(RunEventsUntil([&] { return ShowsUnderline(dodaj); })) << LongestRedRow(dodaj);
    SaveScreenshot(dodaj, "button-dodaj");

    ASSERT_TRUE(ShowPage(2));
    auto* proxy = dynamic_cast<wxButton*>(main->optionsPage->FindWindow(ID_PROXY_SETTINGS));
    ASSERT_NE(proxy, nullptr);
    ASSERT_TRUE(RunEventsUntil([&] { return LinkRedPixels(proxy) > 20; }));
    EXPECT_TRUE(RunEventsUntil([&] { return ShowsUnderline(proxy); })) << LongestRedRow(proxy);
    SaveScreenshot(proxy, "button-konfiguruj-proxy");

    std::vector<std::string> plain;
    ModalDriver driver([&](wxDialog* dialog) {
        for (int id : {ID_PROXY_OK, static_cast<int>(wxID_CANCEL)}) {
            auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(id));
            if (button == nullptr || !RunEventsUntil([&] {
                    return LinkRedPixels(button) > 10 && ShowsUnderline(button);
                })) {
                plain.push_back(button != nullptr ? button->GetLabelText().utf8_string() : "?");
            }
        }
        SaveScreenshot(ClientArea(dialog), "proxy-dialog-buttons");
        dialog->EndModal(wxID_CANCEL);
    });
    ASSERT_TRUE(ClickWindow(proxy));
    ASSERT_TRUE(RunEventsUntil([&] { return driver.ran; }));
    EXPECT_EQ(plain, std::vector<std::string>{});
}

TEST(WrapText, BreaksAtBlanksAndWordsTooLongForALine) {
    // Every letter 10 pixels wide.
    const auto measure = [](const wxString& text) { return static_cast<int>(text.length()) * 10; };
    struct Case {
        const char* text;
        int width;
        const char* wrapped;
    } cases[] = {
        {"ala ma kota", 110, "ala ma kota"},
        {"ala ma kota", 100, "ala ma\nkota"},
        {"ala ma kota", 60, "ala ma\nkota"},
        {"ala ma kota", 50, "ala\nma\nkota"},
        // Two blanks stay inside a line; blanks where a line breaks go.
        {"raz  dwa trzy", 90, "raz  dwa\ntrzy"},
        {"stron ", 50, "stron"},
        // A word wider than a line goes on in the next.
        {"http://example.org/rss", 80, "http://e\nxample.o\nrg/rss"},
        {"a", 5, "a"},
        {"", 50, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WrapText(c.text, c.width, measure), c.wrapped) << c.text << " in " << c.width;
    }
}

}  // namespace
