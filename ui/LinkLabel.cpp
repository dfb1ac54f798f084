#include "ui/LinkLabel.h"

#include <algorithm>

#include <wx/config.h>
#include <wx/font.h>

#include "app/AppConfig.h"
#include "app/ConfigKeys.h"
#include "platform/gui/TextLine.h"

namespace {

constexpr int kPointSize = 10;

// The smallest size a line is made to fit, and the step down to it.
constexpr double kSmallestPointSize = 6;
constexpr double kPointStep = 0.5;

// The letters that reach highest and lowest in Polish headlines and what surrounds them:
// accented capitals, ogonki, descenders, quotation marks and brackets.
const char* const kTallestLetters = "ŻŚĆŹŃÓĄĘÉÁjgpqyąęłśćźńó„”|()[]";

struct FittedLine {
    int above = 0;
    int below = 0;
    int height = 0;
};

// The line of the font with room for all its ink.
FittedLine LineWithItsInk(wxWindow* window, const wxFont& font) {
    const LineInk ink = MeasureLine(window, font, wxString::FromUTF8(kTallestLetters));
    FittedLine line;
    line.above = std::max(0, -ink.inkTop);
    line.below = std::max(0, ink.inkBottom - ink.lineHeight);
    line.height = line.above + ink.lineHeight + line.below;
    return line;
}

wxFont StoredFont(const wxString& windowName) {
    wxFont font;
    if (AppConfig != nullptr) {
        const std::string description =
            ReadText(windowName.utf8_string() + Key::Font, std::string());
        if (!description.empty() && font.SetNativeFontInfo(wxString::FromUTF8(description)) &&
            font.IsOk()) {
            font.SetPointSize(kPointSize);
            return font;
        }
    }
    font = *wxNORMAL_FONT;
    font.SetPointSize(kPointSize);
    return font;
}

}  // namespace

LinkLabel::LinkLabel(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& position,
                     const wxSize& size, long style, const wxString& name)
    : wxStaticText(parent, id, text, position, size, style, name),
      backgrounds{wxColour(255, 255, 255), wxColour(255, 255, 255)},
      foregrounds{wxColour(0, 0, 0), wxColour(255, 0, 0)} {
    madeFont = StoredFont(name);
    wxFont::SetDefaultEncoding(wxFONTENCODING_CP1250);
    SetFont(madeFont);
    UseColours(NORMAL_COLOURS);
    // The toolkit hands the label the pointer events over it; the parent is to see them.
    // Crossing events are left alone: for the parent the pointer never left it.
    for (const wxEventTypeTag<wxMouseEvent>& type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
          wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK,
          wxEVT_AUX1_DOWN, wxEVT_AUX1_UP, wxEVT_AUX1_DCLICK, wxEVT_AUX2_DOWN, wxEVT_AUX2_UP,
          wxEVT_AUX2_DCLICK, wxEVT_MOTION, wxEVT_MOUSEWHEEL}) {
        Bind(type, &LinkLabel::PassToParent, this);
    }
}

void LinkLabel::PassToParent(wxMouseEvent& event) {
    wxWindow* parent = GetParent();
    wxMouseEvent passed(event);
    passed.SetEventObject(parent);
    passed.SetId(parent->GetId());
    passed.SetPosition(event.GetPosition() + GetPosition());
    parent->GetEventHandler()->ProcessEvent(passed);
}

void LinkLabel::UseColours(int index) {
    if (index != NORMAL_COLOURS && index != NEW_ITEM_COLOURS) {
        return;
    }
    SetBackgroundColour(backgrounds[index]);
    SetForegroundColour(foregrounds[index]);
}

int LinkLabel::FitLineInto(int room) {
    wxFont font = madeFont;
    FittedLine line = LineWithItsInk(this, font);
    while (line.height > room && font.GetFractionalPointSize() - kPointStep >= kSmallestPointSize) {
        font.SetFractionalPointSize(font.GetFractionalPointSize() - kPointStep);
        line = LineWithItsInk(this, font);
    }
    if (font != GetFont()) {
        SetFont(font);
    }
    // The bar lays itself out at every change of its size; the style changes only when the
    // room around the line does.
    const wxSize padding(line.above, line.below);
    if (padding != linePadding) {
        SetLinePadding(this, line.above, line.below);
        linePadding = padding;
    }
    return line.height;
}
