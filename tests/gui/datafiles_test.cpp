#include <gtest/gtest.h>

#include <gdk/gdk.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/icon.h>
#include <wx/image.h>

#include "app/AppValues.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/support/TestHome.h"
#include "ui/DataFiles.h"

namespace {

const std::string kInstalled = std::string(BROLAVEK_SOURCE_DATA_DIR) + "/pliki/";

// Ways a picture file in the user's data folder gets damaged, made from the whole file.
const struct Damage {
    const char* what;
    std::function<std::string(const std::string&)> make;
} kDamages[] = {
    {"empty", [](const std::string&) { return std::string(); }},
    {"not a picture", [](const std::string&) { return std::string("to nie jest obrazek\n"); }},
    // A GIF cut here still decodes in part.
    {"cut at three quarters",
     [](const std::string& whole) { return whole.substr(0, whole.size() * 3 / 4); }},
    {"cut in half", [](const std::string& whole) { return whole.substr(0, whole.size() / 2); }},
    {"another kind of file",
     [](const std::string&) { return ReadFileText(kInstalled + "powiadom.wav"); }},
};

bool SamePicture(const wxImage& a, const wxImage& b) {
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize() || a.HasAlpha() != b.HasAlpha()) {
        return false;
    }
    const size_t bytes = static_cast<size_t>(a.GetWidth()) * a.GetHeight();
    return std::equal(a.GetData(), a.GetData() + 3 * bytes, b.GetData()) &&
           (!a.HasAlpha() || std::equal(a.GetAlpha(), a.GetAlpha() + bytes, b.GetAlpha()));
}

wxImage PictureOf(const wxBitmap& bitmap) {
    return bitmap.IsOk() ? bitmap.ConvertToImage() : wxImage();
}

wxImage InstalledPicture(const std::string& name, wxBitmapType type) {
    wxInitAllImageHandlers();
    return wxImage(wxString::FromUTF8(kInstalled + name), type);
}

// A cursor made from a picture rather than one of the toolkit's own shapes.
bool IsPictureCursor(const wxCursor& cursor) {
    return cursor.IsOk() && gdk_cursor_get_cursor_type(cursor.GetCursor()) == GDK_CURSOR_IS_PIXMAP;
}

class DataFilesTest : public testing::Test {
  protected:
    void SetUp() override { FilesDir = home.Path() + "/pliki/"; }
    void Damage(const std::string& name, const struct Damage& damage) {
        WriteFileText(FilesDir + name, damage.make(ReadFileText(kInstalled + name)));
    }
    // The installation's copy damaged the same way.
    void DamageInstalled(const std::string& name, const struct Damage& damage) {
        const std::string installed = home.Path() + "/instalacja";
        WriteFileText(installed + "/pliki/" + name, damage.make(ReadFileText(kInstalled + name)));
        setenv("BROLAVEK_DATA_DIR", installed.c_str(), 1);
    }

    TestHome home;
};

TEST_F(DataFilesTest, ADamagedPictureGivesWayToTheInstalledCopy) {
    const wxImage logo = InstalledPicture("logo.gif", wxBITMAP_TYPE_GIF);
    const wxImage icon = InstalledPicture("tolvin.ico", wxBITMAP_TYPE_ICO);
    ASSERT_TRUE(logo.IsOk() && icon.IsOk());
    for (const struct Damage& damage : kDamages) {
        SCOPED_TRACE(damage.what);
        Damage("logo.gif", damage);
        Damage("tolvin.ico", damage);
        Damage("size3_r.cur", damage);

        EXPECT_TRUE(SamePicture(PictureOf(LoadDataBitmap("logo.gif")), logo));
        const wxIcon appIcon = LoadAppIcon();
        ASSERT_TRUE(appIcon.IsOk());
        EXPECT_EQ(appIcon.GetSize(), icon.GetSize());
        const wxCursor cursor = LoadDataCursor("size3_r.cur", wxCURSOR_SIZEWE);
        EXPECT_TRUE(IsPictureCursor(cursor));
    }
}

TEST_F(DataFilesTest, APictureDamagedInBothPlacesGivesNothing) {
    for (const struct Damage& damage : kDamages) {
        SCOPED_TRACE(damage.what);
        Damage("logo.gif", damage);
        Damage("tolvin.ico", damage);
        Damage("size3_r.cur", damage);
        DamageInstalled("logo.gif", damage);
        DamageInstalled("tolvin.ico", damage);
        DamageInstalled("size3_r.cur", damage);

        EXPECT_FALSE(LoadDataBitmap("logo.gif").IsOk());
        EXPECT_FALSE(LoadAppIcon().IsOk());
        const wxCursor cursor = LoadDataCursor("size3_r.cur", wxCURSOR_SIZEWE);
        EXPECT_TRUE(cursor.IsOk());
        EXPECT_FALSE(IsPictureCursor(cursor));  // the toolkit's own shape
    }
}

TEST_F(DataFilesTest, WholePicturesAreTheUsersOwnAndMissingOnesComeFromTheInstallation) {
    // A whole picture of the user's is taken as it is, whatever the installation holds.
    wxImage red(8, 6);
    red.SetRGB(wxRect(0, 0, 8, 6), 200, 16, 46);
    ASSERT_TRUE(WriteImageFile(red, FilesDir + "logo.gif", wxBITMAP_TYPE_GIF));
    EXPECT_TRUE(SamePicture(PictureOf(LoadDataBitmap("logo.gif")), red));
    // One the data folder lacks (a full disk kept start-up from copying it, a cleaning tool
    // took the folder) is the installation's, and so is the sound.
    WriteFileText(FilesDir + "rozek.gif", ReadFileText(kInstalled + "rozek.gif"));
    const wxImage corner = PictureOf(LoadDataBitmap("rozek.gif"));
    ASSERT_TRUE(corner.IsOk());
    std::remove((FilesDir + "rozek.gif").c_str());
    EXPECT_TRUE(SamePicture(PictureOf(LoadDataBitmap("rozek.gif")), corner));
    EXPECT_TRUE(IsPictureCursor(LoadDataCursor("size2_r.cur", wxCURSOR_SIZENWSE)));
    const wxIcon icon = LoadAppIcon();
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(icon.GetSize(), InstalledPicture("tolvin.ico", wxBITMAP_TYPE_ICO).GetSize());
    EXPECT_EQ(DataFilePath("powiadom.wav"), kInstalled + "powiadom.wav");
    WriteFileText(FilesDir + "powiadom.wav", "RIFF");
    EXPECT_EQ(DataFilePath("powiadom.wav"), FilesDir + "powiadom.wav");
    // Lacking in both places, they draw nothing.
    const std::string empty = home.Path() + "/pusta-instalacja";
    setenv("BROLAVEK_DATA_DIR", empty.c_str(), 1);
    EXPECT_FALSE(LoadDataBitmap("rozek.gif").IsOk());
    EXPECT_FALSE(IsPictureCursor(LoadDataCursor("size2_r.cur", wxCURSOR_SIZENWSE)));
    setenv("BROLAVEK_DATA_DIR", BROLAVEK_SOURCE_DATA_DIR, 1);
    // The busy cursor's animation is not a picture this toolkit reads: its own busy shape.
    WriteFileText(FilesDir + "hourglas.ani", ReadFileText(kInstalled + "hourglas.ani"));
    const wxCursor busy = LoadDataCursor("hourglas.ani", wxCURSOR_WAIT);
    EXPECT_TRUE(busy.IsOk());
    EXPECT_FALSE(IsPictureCursor(busy));
}

}  // namespace
