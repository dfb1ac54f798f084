#include "ui/SettingsStyle.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/gui/NotebookTabs.h"

namespace {

// Beside a field's text, room for the cursor at its end.
constexpr int kCursorRoom = 4;

// The smallest size the settings texts take, whatever the desktop's font.
constexpr double kSmallestPointSize = 7;

// The room beside a settings tab's label, on each side.
constexpr int kNarrowTabPadding = 5;

double SettingsPointSize() {
    const double desktop =
        wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFractionalPointSize();
    return std::max(kSmallestPointSize, desktop - 1);
}

// The width the text takes in the control's font.
int TextWidth(const wxWindow* control, const wxString& text) {
    return text.empty() ? 0 : control->GetTextExtent(text).x;
}

// The end of the longest run of the text, starting at `from`, no wider than `width`:
// at least one letter, so that the text always gets shorter.
size_t FittingEnd(const wxString& text, size_t from, int width,
                  const std::function<int(const wxString&)>& measure) {
    size_t end = from + 1;
    while (end < text.length() && measure(text.substr(from, end + 1 - from)) <= width) {
        ++end;
    }
    return end;
}

// The text as the toolkit's label markup shows it unchanged: its special characters
// escaped, an ampersand as a letter rather than a keyboard mnemonic.
wxString AsMarkup(const wxString& text) {
    wxString markup;
    for (const wxUniChar c : text) {
        switch (c.GetValue()) {
            case '&':
                markup += "&amp;&amp;";
                break;
            case '<':
                markup += "&lt;";
                break;
            case '>':
                markup += "&gt;";
                break;
            case '"':
                markup += "&quot;";
                break;
            case '\'':
                markup += "&apos;";
                break;
            default:
                markup += c;
        }
    }
    return markup;
}

}  // namespace

wxFont SettingsFont(wxFontWeight weight) {
    wxFont font(wxFontInfo(SettingsPointSize())
                    .Family(wxFONTFAMILY_SWISS)
                    .FaceName("Liberation Sans")
                    .Encoding(wxFONTENCODING_CP1250));
    font.SetWeight(weight);
    return font;
}

wxFont LinkFont() {
    return wxFont(wxFontInfo(SettingsPointSize())
                      .Family(wxFONTFAMILY_ROMAN)
                      .FaceName("Liberation Serif")
                      .Underlined()
                      .Encoding(wxFONTENCODING_CP1250));
}

void ApplyFont(wxWindow* control, const wxFont& font, int width) {
    control->SetFont(font);
    control->InvalidateBestSize();
    wxSize size = control->GetBestSize();
    if (auto* text = dynamic_cast<wxStaticText*>(control)) {
        size = text->GetTextExtent(text->GetLabelText()) + wxSize(1, 0);
    }
    control->SetSize(width > 0 ? width : size.x, size.y);
}

wxString WrapText(const wxString& text, int width,
                  const std::function<int(const wxString&)>& measure) {
    wxString wrapped;
    wxString line;
    for (const wxString& word : wxSplit(text, ' ', '\0')) {
        const wxString longer = line.empty() ? word : line + ' ' + word;
        if (line.empty() || measure(longer) <= width) {
            line = longer;
            continue;
        }
        // Blanks where the line breaks are dropped.
        if (!word.empty()) {
            wrapped += line + '\n';
            line = word;
        }
    }
    // A line still too wide is one word: it is broken between its letters.
    wxString result;
    for (const wxString& row : wxSplit(wrapped + line, '\n', '\0')) {
        size_t from = 0;
        do {
            const size_t end = measure(row.substr(from)) <= width
                                   ? row.length()
                                   : FittingEnd(row, from, width, measure);
            if (!result.empty()) {
                result += '\n';
            }
            result += row.substr(from, end - from);
            from = end;
        } while (from < row.length());
    }
    return result;
}

void ApplyFontAndText(wxControl* control, const wxFont& font, const wxString& text, int width) {
    control->SetFont(font);
    control->SetLabel(wxControl::EscapeMnemonics(text));
    ApplyFont(control, font);
    // What the control takes beside its text: a check box's tick mark, a button's frame.
    const int frame = control->GetSize().x - TextWidth(control, text);
    if (control->GetSize().x <= width) {
        return;
    }
    const wxString wrapped = WrapText(
        text, width - frame, [control](const wxString& part) { return TextWidth(control, part); });
    control->SetLabel(wxControl::EscapeMnemonics(wrapped));
    ApplyFont(control, font);
}

int FieldWidthFor(const wxTextCtrl* field, const wxString& text) {
    return field->GetSizeFromTextSize(field->GetTextExtent(text)).x + kCursorRoom;
}

wxPoint EndOfLastLine(wxStaticText* text) {
    const wxString label = text->GetLabelText();
    const wxString last = label.AfterLast('\n');
    const wxRect rect = text->GetRect();
    return wxPoint(rect.x + TextWidth(text, last),
                   rect.GetBottom() + 1 - text->GetTextExtent(last.empty() ? "X" : last).y);
}

void NarrowTabs(wxNotebook* notebook) {
    SetTabSidePadding(notebook, kNarrowTabPadding);
}

void StyleLinkButton(wxButton* button) {
    ApplyFont(button, LinkFont());
    button->SetLabelMarkup("<u>" + AsMarkup(button->GetLabelText()) + "</u>");
    EnableLinkButton(button, true);
}

void EnableLinkButton(wxButton* button, bool enable) {
    button->Enable(enable);
    button->SetBackgroundColour(enable ? *wxWHITE
                                       : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    button->SetForegroundColour(enable ? LinkRed()
                                       : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
}
