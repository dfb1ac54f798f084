#include "pages/PageTemplate.h"

#include "app/AppValues.h"
#include "feeds/NewsItem.h"
#include "feeds/TagMatch.h"
#include "pages/HtmlSafety.h"
#include "pages/PagePane.h"
#include "platform/Files.h"

std::string ReadTemplate(const std::string& name, const std::string& join) {
    return ReadLinesJoined(FilesDir + name, join);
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

void WritePage(const std::string& path, const std::string& page) {
    WriteFileAtomically(path, page);
}

std::string FileUrl(const std::string& path) {
    return "file://" + PercentEncodePath(path);
}

void ShowPage(PagePane* pane, const std::string& path) {
    if (pane != nullptr) {
        pane->LoadUrl(FileUrl(path));
    }
}
