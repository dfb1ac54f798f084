#pragma once

#include <initializer_list>
#include <string>

class PagePane;

// What every page builder shares: templates are read from the data folder line by line,
// placeholder tags are replaced as text, repeatable blocks are cut out of the template,
// and the page is written through a temporary file and shown as a "file://" URL.

// Reads the template FilesDir + name into `page`, each line followed by `join`. A template
// the data folder lacks is copied there again from the installation first. False, with
// `page` empty, when it is still missing (a full disk, say): a page built without it would
// be empty, so it is neither written nor shown.
bool ReadTemplate(const std::string& name, const std::string& join, std::string& page);

// Replaces every occurrence of the tag by the value.
void ReplaceTag(std::string& page, const std::string& tag, const std::string& value);

// The content of a block: the text between the first opening tag whose name begins with
// `name` and the last "</name>" of the page; "" when the page has no such block.
std::string BlockContent(const std::string& page, const std::string& name);

// Replaces every occurrence of a block's content; an empty content is never searched for.
void ReplaceBlock(std::string& page, const std::string& content, const std::string& with);

// Removes every occurrence of each block marker, exact texts, in the order given.
void RemoveMarkers(std::string& page, std::initializer_list<const char*> markers);

// The value of "<plik_stylu/>": the URL of StyleDir + StyleSheetName.
std::string StyleSheetUrl();

// The value of "<katalog_plikow/>": the URL of the data folder, ending in "/".
std::string FilesDirUrl();

// Writes the page, byte for byte, through a temporary file that replaces the target.
// False when it could not be written; the file there then stays as it was.
bool WritePage(const std::string& path, const std::string& page);

// The URL of a file or folder, for a pane to load or a page to name: "file://" and the
// path percent-encoded (PercentEncodePath), whatever its letters and marks. It holds
// ASCII alone, so it means the same in a code page 1250 page.
std::string FileUrl(const std::string& path);

// Loads the written page into the pane; nothing without a pane. A page that could not be
// written, or is gone again, is never loaded (the browser would show its own error page, in
// English): the pane keeps what it shows, or, showing nothing yet, shows the page of
// UnwrittenPageUrl.
void ShowPage(PagePane* pane, const std::string& path, bool written);

// A short page, made in memory as a "data:" URL, saying in Polish that the news pages
// cannot be written in the folder.
std::string UnwrittenPageUrl(const std::string& folder);
