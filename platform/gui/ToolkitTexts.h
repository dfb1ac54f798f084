#pragma once

// Shows the toolkit's own texts (stock buttons such as "Anuluj", its dialogs and
// messages) in Polish, whatever the user's language settings say. The locale stays as it
// is, so numbers and file names are read as before.
void UsePolishToolkitTexts();
