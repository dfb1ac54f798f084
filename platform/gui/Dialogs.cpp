#include "platform/gui/Dialogs.h"

#include <gtk/gtk.h>

#include <wx/dialog.h>

void CancelModalDialog(wxDialog* dialog) {
    if (dialog->IsModal()) {
        dialog->EndModal(wxID_CANCEL);
        return;
    }
    // A message box is the desktop's own dialog, run by the desktop's toolkit.
    GtkWidget* widget = dialog->GetHandle();
    if (widget != nullptr && GTK_IS_DIALOG(widget)) {
        gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
    }
}
