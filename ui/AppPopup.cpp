/*
 * Creates the pop-up notice on first use and moves it to its start point. Each showing animates it
 * in, then restores its stay-on-top style. Closing acts only when a notice exists.
 */
#include "app/ConfigKeys.h"
#include "platform/gui/NoticeWindow.h"
#include "ui/BrolavekApp.h"
#include "ui/Ids.h"
#include "ui/PopupFrame.h"

namespace {

constexpr long POPUP_STYLE = wxSIMPLE_BORDER | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR;

}  // namespace

PopupFrame* BrolavekApp::GetPopupFrame() {
    if (popupFrame == nullptr) {
        popupFrame = new PopupFrame(Key::PopupWindow, wxDefaultPosition, wxSize(160, 92),
                                    POPUP_STYLE, Key::PopupWindow, &popupFrame, ID_POPUP_FRAME);
        // Moved only after construction, because the start point is asked of the new frame itself.
        popupFrame->Move(popupFrame->StartPoint());
    }
    return popupFrame;
}

void BrolavekApp::ShowAlertNotice() {
    PopupFrame* popup = GetPopupFrame();
    popup->ShowAnimated();
    // An opened link took stay-on-top away; each showing brings it back.
    TreatAsNotice(popup, true);
    popup->SetWindowStyleFlag(POPUP_STYLE);
    ShowNotice(popup);
}

void BrolavekApp::ClosePopupFrame() {
    if (popupFrame != nullptr) {
        popupFrame->Close(true);
    }
}
