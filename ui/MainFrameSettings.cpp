// The settings view of the main window.

#include "ui/MainFrame.h"

// TODO(settings view): destroys the notebook and the Save button when they exist and builds
// them anew from the stored settings: the notebook ("Dodaj źródło", "Ustawienia źródeł",
// "Opcje") with sourcesPane on its second page, and the Save button. Until then the settings
// view shows the title bar and the footer only.
void MainFrame::BuildSettingsView() {}

// TODO(settings view): the text-entry prompt for a feed address, its test and the list
// reload. Until then the link does nothing.
void MainFrame::PromptForSource() {}
