#pragma once

#include <string>
#include <vector>

// What a test reads of the pages the program sent to its panes.

// The text of a percent-encoded URL or URL part.
std::string PercentDecoded(const std::string& text);

// The file a "file://" URL names; "" for any other URL.
std::string FileOfUrl(const std::string& url);

// Whether the URL is a page made in memory ("data:" with HTML).
bool IsPageInMemory(const std::string& url);

// The installed data files (templates, pictures, the default style sheet) that the data
// and style folders lack.
std::vector<std::string> InstalledFilesMissingFrom(const std::string& filesDir,
                                                   const std::string& styleDir);
