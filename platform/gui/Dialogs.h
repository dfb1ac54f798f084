#pragma once

class wxDialog;

// Dismisses a modal dialog that is being shown, as its Cancel button would: the toolkit's
// own dialogs and the desktop's native message boxes alike.
void CancelModalDialog(wxDialog* dialog);
