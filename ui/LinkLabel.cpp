#include "ui/LinkLabel.h"

#include <wx/config.h>
#include <wx/font.h>

#include "app/AppConfig.h"
#include "app/ConfigKeys.h"

namespace {

constexpr int kPointSize = 10;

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
    const wxFont font = StoredFont(name);
    wxFont::SetDefaultEncoding(wxFONTENCODING_CP1250);
    SetFont(font);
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
