#include "feeds/ChannelFiles.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include "app/AppValues.h"
#include "feeds/Channel.h"
#include "platform/Files.h"

void DeleteChannelFiles(const Channel& channel) {
    const wxString folder = wxString::FromUTF8(FilesDir);
    if (!wxDir::Exists(folder)) {
        return;
    }
    wxLogNull quiet;  // a file that cannot be deleted stays; the removal goes on
    wxDir dir(folder);
    const wxString pattern = wxString::Format("%ld.*", static_cast<long>(channel.id));
    wxArrayString names;
    wxString name;
    for (bool more = dir.GetFirst(&name, pattern, wxDIR_FILES); more; more = dir.GetNext(&name)) {
        // A file being written now belongs to its writer, which commits or discards it: a
        // channel added again with the same address may be downloading into it.
        if (!IsTemporaryFileName(name.utf8_string())) {
            names.push_back(name);
        }
    }
    for (const wxString& file : names) {
        wxRemoveFile(folder + file);
    }
}
