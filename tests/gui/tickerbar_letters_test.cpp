#include <gtest/gtest.h>

#include <cairo.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/ConfigKeys.h"
#include "tests/gui/support/ScaledScreen.h"
#include "tests/gui/support/SystemTray.h"
#include "tests/gui/support/TickerBarKit.h"
#include "tests/gui/support/WindowManager.h"
#include "ui/Ids.h"

namespace {

// A letter sitting on the baseline, then letters reaching below it (g, j, the ogonki of ą
// and ę) and above the capitals (the dot of Ż).
const char* const kLetters = "x Zażółć gęślą jaźń Żj";

// Where the ink of a line of dark text on a light ground lies: the rows of the first
// letter's lowest ink (the baseline), of the highest and of the lowest ink of the letters
// after it. Rows count device pixels from the top of the picture.
struct Ink {
    bool found = false;
    int baseline = 0;
    int top = 0;
    int bottom = 0;
};

// Any pixel clearly darker than the white ground, the faint edges of letters included.
bool IsDark(const wxImage& image, int x, int y) {
    return std::max({image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}) < 240;
}

// The text's ink. The line starts with a blank, so a row dark already in its first column
// is the bar's frame passing behind, not a letter.
bool IsInk(const wxImage& image, int x, int y) {
    return IsDark(image, x, y) && !IsDark(image, 0, y);
}

bool ColumnHasInk(const wxImage& image, int x) {
    for (int y = 0; y < image.GetHeight(); ++y) {
        if (IsInk(image, x, y)) {
            return true;
        }
    }
    return false;
}

Ink FindInk(const wxImage& image) {
    Ink ink;
    const int width = image.GetWidth();
    int x = 0;
    while (x < width && !ColumnHasInk(image, x)) {
        ++x;
    }
    // The first letter: the columns of ink up to the first blank one.
    int firstLetterEnd = x;
    while (firstLetterEnd < width && ColumnHasInk(image, firstLetterEnd)) {
        ++firstLetterEnd;
    }
    if (firstLetterEnd >= width) {
        return ink;
    }
    int lowest = -1;
    int rest_top = image.GetHeight();
    int rest_bottom = -1;
    for (int column = x; column < width; ++column) {
        for (int y = 0; y < image.GetHeight(); ++y) {
            if (!IsInk(image, column, y)) {
                continue;
            }
            if (column < firstLetterEnd) {
                lowest = std::max(lowest, y);
            } else {
                rest_top = std::min(rest_top, y);
                rest_bottom = std::max(rest_bottom, y);
            }
        }
    }
    ink.found = lowest >= 0 && rest_bottom >= 0;
    ink.baseline = lowest;
    ink.top = rest_top;
    ink.bottom = rest_bottom;
    return ink;
}

// The headline's text drawn by its own font, as the toolkit lays text out for that
// label, black on white on a picture of its own at the display's scale: every letter
// whole, with room all round.
wxImage DrawnApart(LinkLabel* label, int scale) {
    PangoLayout* layout = gtk_widget_create_pango_layout(label->GetHandle(), nullptr);
    const std::string text = label->GetLabelText().utf8_string();
    pango_layout_set_text(layout, text.c_str(), -1);
    PangoRectangle inkRect;
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, &inkRect, &logical);
    const int margin = 10;
    const int width = (logical.width + 2 * margin) * scale;
    const int height = (logical.height + 2 * margin) * scale;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_surface_set_device_scale(surface, scale, scale);
    cairo_t* cairo = cairo_create(surface);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_paint(cairo);
    cairo_set_source_rgb(cairo, 0, 0, 0);
    cairo_move_to(cairo, margin, margin);
    pango_cairo_show_layout(cairo, layout);
    cairo_surface_flush(surface);
    wxImage image(width, height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x);
            image.SetRGB(x, y, (pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
        }
    }
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    g_object_unref(layout);
    return image;
}

// The headline's columns of the bar as the screen shows it, every row of the bar.
wxImage HeadlineOnScreen(TickerBar* bar, int scale) {
    const wxImage shown = CaptureWindow(bar);
    const wxRect headline = bar->Headline()->GetRect();
    const int left = std::max(0, headline.x * scale);
    const int right = std::min(shown.GetWidth(), headline.GetRight() * scale + scale);
    return shown.GetSubImage(wxRect(left, 0, right - left, shown.GetHeight()));
}

std::string Describe(const Ink& ink) {
    return "baseline " + std::to_string(ink.baseline) + ", top " + std::to_string(ink.top) +
           ", bottom " + std::to_string(ink.bottom);
}

using TickerBarLettersTest = TickerBarTest;

// Each letter of the headline shows whole on the bar: as far below the baseline and as high
// above it as the same text drawn by the same font apart from the bar, floating (20 high)
// and docked (18 high), in the desktop's font and in faces stored for the headline.
TEST_F(TickerBarLettersTest, EveryLetterOfTheHeadlineShowsWhole) {
    const int scale = DisplayScale();
    const struct {
        const char* storedFont;  // nullptr: the desktop's
        int edge;
        bool tray;  // a system tray beside openbox, which has none of its own
        int dpi;    // the desktop's text resolution; 0: the display's own
        const char* name;
    } rows[] = {
        {nullptr, EDGE_FLOATING, false, 0, "floating"},
        {nullptr, EDGE_TOP, false, 0, "docked"},
        {nullptr, EDGE_BOTTOM, true, 0, "docked-with-tray"},
        {nullptr, EDGE_FLOATING, true, 0, "floating-with-tray"},
        {"Liberation Sans 10", EDGE_TOP, false, 0, "docked-liberation"},
        {"DejaVu Serif Bold 10", EDGE_FLOATING, false, 0, "floating-serif-bold"},
        {"DejaVu Sans Bold 14", EDGE_TOP, false, 0, "docked-sans-bold"},
        // Accents drawn above the line's top.
        {"C059 Bold 14", EDGE_TOP, false, 0, "docked-c059-bold"},
        // Large text (a desktop at 150 %): a 10-point line is taller than the bar.
        {nullptr, EDGE_TOP, false, 144, "docked-large-text"},
        {nullptr, EDGE_FLOATING, false, 144, "floating-large-text"},
    };
    GtkSettings* desktop = gtk_settings_get_default();
    int displayDpi = 0;
    g_object_get(desktop, "gtk-xft-dpi", &displayDpi, nullptr);
    Channel& channel = AddChannel("Kraj", {"Pierwsza", kLetters});
    MarkSeen(channel, 1);
    PointCursorAt(0, 1);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.tray && WindowManager::Requested() != "openbox") {
            continue;
        }
        ASSERT_TRUE(WindowManagerCaughtUp());
        std::optional<SystemTray> tray;
        if (row.tray) {
            tray.emplace();
            ASSERT_TRUE(tray->Started());
        }
        WriteText("tekstTytul/font", row.storedFont != nullptr ? row.storedFont : "");
        WriteNumber("brolavekpasek/krawedz", row.edge);
        g_object_set(desktop, "gtk-xft-dpi", row.dpi > 0 ? row.dpi * 1024 : displayDpi, nullptr);
        MakeBar();
        ASSERT_TRUE(ShowBar());
        slot->StartTicker(60 * 60 * 1000);
        ASSERT_EQ(Headline(), " " + Utf8(kLetters));

        const Ink apart = FindInk(DrawnApart(slot->Headline(), scale));
        ASSERT_TRUE(apart.found);
        // Drawn apart, the ogonki and the j reach below the baseline.
        ASSERT_GT(apart.bottom, apart.baseline + scale);
        // The font keeps its size wherever its line fits the bar.
        if (row.dpi == 0) {
            EXPECT_EQ(slot->Headline()->GetFont().GetFractionalPointSize(), 10);
        }
        Ink shown;
        EXPECT_TRUE(RunEventsUntil([&] {
            shown = FindInk(HeadlineOnScreen(slot, scale));
            return shown.found && shown.bottom - shown.baseline == apart.bottom - apart.baseline &&
                   shown.baseline - shown.top == apart.baseline - apart.top;
        })) << "on the bar: "
            << Describe(shown) << "; apart: " << Describe(apart);
        SaveScreenshot(slot, std::string("tickerbar-letters-") + row.name);

        TickerBar* bar = slot;
        bar->Close(true);
        EXPECT_TRUE(RunEventsUntil([&] { return !wxTopLevelWindows.Find(bar); }));
    }
    g_object_set(desktop, "gtk-xft-dpi", displayDpi, nullptr);
}

}  // namespace
