/*
 * Builds pages from templates as plain text. A template is read from the data folder, and the
 * installed copies are put back there when it is missing. Its tags and blocks are then replaced by
 * string substitution, and the result is stored through an atomic replace. ShowPage takes the
 * write's result and points the pane either at the stored file or at an in-memory notice page, so
 * callers read, substitute, write, then show.
 */
#include "pages/PageTemplate.h"

#include "app/AppValues.h"
#include "app/CacheFolders.h"
#include "feeds/NewsItem.h"
#include "feeds/TagMatch.h"
#include "pages/HtmlSafety.h"
#include "pages/PagePane.h"
#include "platform/Files.h"
#include "platform/Folders.h"

bool ReadTemplate(const std::string& name, const std::string& join, std::string& page) {
    page.clear();
    RestoreMissingDataFolders();
    const std::string path = FilesDir + name;
    if (!FileExists(path)) {
        // Copied only when the template is missing, but the read below runs either way, so a copy
        // that fails shows up as a failed read.
        CopyMissingDataFiles(InstalledDataDir(), FilesDir, StyleDir);
    }
    std::string raw;
    if (!ReadWholeFile(path, raw)) {
        return false;
    }
    // Every line gets `join` after it, the last one too: "a\nb" with "\r\n" becomes "a\r\nb\r\n".
    page = JoinLines(raw, join);
    return true;
}

void ReplaceTag(std::string& page, const std::string& tag, const std::string& value) {
    ReplaceAll(page, tag, value);
}

std::string BlockContent(const std::string& page, const std::string& name) {
    return GetTagContent(page, name, ".*", 1);
}

void ReplaceBlock(std::string& page, const std::string& content, const std::string& with) {
    ReplaceAll(page, content, with);  // ReplaceAll never searches for an empty text
}

void RemoveMarkers(std::string& page, std::initializer_list<const char*> markers) {
    for (const char* marker : markers) {
        ReplaceAll(page, marker, "");
    }
}

std::string StyleSheetUrl() {
    return FileUrl(StyleDir + StyleSheetName);
}

std::string FilesDirUrl() {
    return FileUrl(FilesDir);
}

bool WritePage(const std::string& path, const std::string& page) {
    return WriteFileAtomically(path, page);
}

std::string FileUrl(const std::string& path) {
    return "file://" + PercentEncodePath(path);
}

void ShowPage(PagePane* pane, const std::string& path, bool written) {
    if (pane == nullptr) {
        return;
    }
    // Loaded only while it is there: a folder taken away right after the write would leave
    // the browser nothing to read.
    if (written && FileExists(path)) {
        pane->LoadUrl(FileUrl(path));
    } else if (!pane->ShowsPage()) {
        pane->LoadUrl(UnwrittenPageUrl(FolderOf(path)));
    }
}

std::string UnwrittenPageUrl(const std::string& folder) {
    const std::string page =
        "<!DOCTYPE html><html lang='pl'><head><meta charset='utf-8'><title>Brolavek – brak "
        "zapisu</title>"
        "</head><body style='font-family:sans-serif;font-size:9pt'><p>Nie można zapisać "
        "stron z wiadomościami w folderze „" +
        EscapeText(folder) +
        "”.</p><p>Wiadomości pojawią się tu, gdy zapis w nim znów będzie możliwy.</p>"
        "</body></html>";
    // The whole HTML text is percent-encoded, so its Polish letters and quotes travel inside the
    // URL.
    return "data:text/html;charset=utf-8," + PercentEncodePath(page);
}
