#include "platform/gui/ToolkitTexts.h"

#include <gtk/gtk.h>

#include <map>
#include <string>

#include <wx/intl.h>
#include <wx/translation.h>

namespace {

// The toolkit leaves its standard buttons (OK, Anuluj...) to GTK's stock items, whose
// labels GTK translates for the C library's locale, not for the program's language. They
// take the toolkit's Polish labels instead: GTK marks the mnemonic with "_" where the
// toolkit's catalogue has "&".
gchar* TranslateStockLabel(const gchar* label, gpointer) {
    // GTK keeps the returned text: one copy of each label for the program's life.
    static std::map<std::string, std::string> translated;
    auto known = translated.find(label);
    if (known == translated.end()) {
        wxString text = wxString::FromUTF8(label);
        text.Replace("_", "&");
        text = wxGetTranslation(text);
        text.Replace("&", "_");
        known = translated.emplace(label, text.utf8_string()).first;
    }
    return const_cast<gchar*>(known->second.c_str());
}

}  // namespace

void UsePolishToolkitTexts() {
    // Only the catalogue: a wxLocale would also switch the C library's locale, and with it
    // how numbers are read and written.
    auto* translations = new wxTranslations;
    translations->SetLanguage(wxLANGUAGE_POLISH);
    // Without the catalogue installed the toolkit's texts stay English; nothing else changes.
    translations->AddStdCatalog();
    wxTranslations::Set(translations);

    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    // GTK sets up its stock items, with a translator of its own, at the first look-up; ours
    // replaces it afterwards.
    GtkStockItem item;
    gtk_stock_lookup(GTK_STOCK_OK, &item);
    // GTK 3's message domain, under which its stock items are registered.
    gtk_stock_set_translate_func("gtk30", TranslateStockLabel, nullptr, nullptr);
    G_GNUC_END_IGNORE_DEPRECATIONS
}
