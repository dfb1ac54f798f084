/*
 * Reads the suggested-sources file, falling back on its kept content, and makes it decodable in
 * code page 1250 before the toolkit's file configuration parses it. Group names are gathered first
 * and read afterwards, because ReadGroup moves the current path that the group enumeration works
 * from.
 */
#include "app/SuggestedSources.h"

#include <algorithm>

#include <wx/fileconf.h>
#include <wx/mstream.h>

#include "app/KeptFiles.h"

namespace {

// Bytes that code page 1250 leaves undefined would make the whole text unreadable.
std::string WithoutUndefinedBytes(std::string text) {
    // Each undefined byte becomes '?', so the rest of the text still converts and its length is
    // unchanged.
    for (char& c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98) {
            c = '?';
        }
    }
    return text;
}

OfferedGroup ReadGroup(wxFileConfig& file, const wxString& name) {
    OfferedGroup group;
    file.SetPath("/" + name);
    group.title = file.Read("NAZWA", wxString());
    if (!group.title.empty()) {
        long count = 0;
        // A missing "ILE" gives no sources, and a negative count leaves the loop empty as well.
        if (!file.Read("ILE", &count)) {
            count = 0;
        }
        count = std::min<long>(count, MAX_OFFERED_PER_GROUP);
        for (long i = 1; i <= count; ++i) {
            OfferedSource source;
            source.label = file.Read(wxString::Format("K%ld/KANAL", i), wxString());
            source.url = file.Read(wxString::Format("K%ld/URL", i), wxString());
            // With count 5, the half is 2: sources 1 and 2 stand left, 3 to 5 right; with count 1,
            // the half is 0, so the only source stands right.
            source.column = i > count / 2 ? 1 : 0;
            group.sources.push_back(source);
        }
    }
    file.SetPath("/");
    return group;
}

}  // namespace

std::vector<OfferedGroup> ReadSuggestedSources(const std::string& path) {
    std::vector<OfferedGroup> groups;
    std::string bytes;
    if (!ReadKeptFile(path, bytes)) {
        return groups;
    }
    bytes = WithoutUndefinedBytes(bytes);
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxFileConfig file(stream, wxCSConv(wxFONTENCODING_CP1250));
    // The file comes from the portal: a "$NAME" in it is text, never the user's environment.
    file.SetExpandEnvVars(false);

    wxArrayString names;
    wxString name;
    long cookie = 0;
    for (bool more = file.GetFirstGroup(name, cookie); more;
         more = file.GetNextGroup(name, cookie)) {
        names.push_back(name);
    }
    for (const wxString& groupName : names) {
        OfferedGroup group = ReadGroup(file, groupName);
        if (!group.title.empty()) {
            groups.push_back(std::move(group));
        }
    }
    return groups;
}
