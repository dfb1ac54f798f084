#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

// The suggested-sources file "kansetup.cnf": an ini file in code page 1250 whose top-level
// groups are the offered groups. A group has its title ("NAZWA"), its number of sources
// ("ILE") and, for source i, the subgroup "K<i>" with the box label ("KANAL") and the feed
// URL ("URL").

struct OfferedSource {
    wxString label;
    wxString url;
    // 0 the left column, 1 the right one: the first half (rounded down) stands left, the
    // rest right, so a group of one source shows it on the right.
    int column = 0;
};

struct OfferedGroup {
    wxString title;
    std::vector<OfferedSource> sources;
};

// No group offers more than this many sources, whatever its "ILE" says.
constexpr int MAX_OFFERED_PER_GROUP = 100;

// Reads the file. Groups come in the reader's order, case-insensitive alphabetical by
// name; a group without a title is left out with its sources. The file downloaded at start
// is kept in memory too (KeptFiles): one that went with its folder is written again from
// there. A file that cannot be read gives no groups, silently: the sources page then
// offers nothing, as when the download failed.
std::vector<OfferedGroup> ReadSuggestedSources(const std::string& path);
