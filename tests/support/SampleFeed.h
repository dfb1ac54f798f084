#pragma once

#include <string>

// A feed shaped like the portal's news feeds, in UTF-8 with Polish text: a header with an
// image block, then `items` items of about 1 KB each (100 items make 100 KB) (titles with „quotes”
// and dashes, links with and without a query, escaped and CDATA descriptions, categories, dates).
// The first item has no enclosure, so parsing it downloads nothing.
std::string SampleFeed(int items, const std::string& buildDate = "Mon, 14 Dec 2026 15:00:00 +0100");
