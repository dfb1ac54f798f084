#include <gtk/gtk.h>

#include "app/ConfigKeys.h"
#include "ui/BrolavekApp.h"
#include "ui/Ids.h"
#include "ui/PopupFrame.h"

namespace {

constexpr long POPUP_STYLE = wxSIMPLE_BORDER | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR;

// Brings a shown window to the top of the stack without asking for the keyboard focus
// (the toolkit's Raise also activates the window).
void RaiseWithoutFocus(wxTopLevelWindow* window) {
    GdkWindow* native = gtk_widget_get_window(window->GetHandle());
    if (native != nullptr) {
        gdk_window_raise(native);
    }
}

}  // namespace

PopupFrame* BrolavekApp::GetPopupFrame() {
    if (popupFrame == nullptr) {
        popupFrame = new PopupFrame(Key::PopupWindow, wxDefaultPosition, wxSize(160, 92),
                                    POPUP_STYLE, Key::PopupWindow, &popupFrame, ID_POPUP_FRAME);
        popupFrame->Move(popupFrame->StartPoint());
    }
    return popupFrame;
}

void BrolavekApp::ShowAlertNotice() {
    PopupFrame* popup = GetPopupFrame();
    popup->ShowAnimated();
    // An opened link took stay-on-top away; each showing brings it back.
    popup->SetWindowStyleFlag(POPUP_STYLE);
    if (!popup->IsShown()) {
        popup->ShowWithoutActivating();
    }
    RaiseWithoutFocus(popup);
}

void BrolavekApp::ClosePopupFrame() {
    if (popupFrame != nullptr) {
        popupFrame->Close(true);
    }
}
