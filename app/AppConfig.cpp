#include "app/AppConfig.h"

#include <sstream>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/sstream.h>

#include "platform/Environment.h"
#include "platform/SecretStore.h"

wxConfigBase* AppConfig = nullptr;

namespace {

std::string ConfigFolder() {
    return XdgUserFolder("XDG_CONFIG_HOME", "/.config");
}

}  // namespace

std::string ConfigFilePath() {
    return ConfigFolder() + "/Brolavek.conf";
}

wxConfigBase* OpenAppConfig() {
    const wxString folder = wxString::FromUTF8(ConfigFolder());
    if (!wxFileName::DirExists(folder)) {
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    }
    SetSecretKeyFile(ConfigFolder() + "/Brolavek.key");
    CloseAppConfig();
    auto* config = new wxFileConfig("Brolavek", wxEmptyString, wxString::FromUTF8(ConfigFilePath()),
                                    wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    // The store holds the protected proxy password and the user's feeds: keep it private.
    config->SetUmask(0077);
    AppConfig = config;
    return config;
}

void CloseAppConfig() {
    delete AppConfig;
    AppConfig = nullptr;
}

void CommitConfig() {
    if (AppConfig != nullptr) {
        AppConfig->Flush();
    }
}

std::string ReadText(const std::string& key, const std::string& fallback) {
    return AppConfig->Read(wxString::FromUTF8(key), wxString::FromUTF8(fallback)).utf8_string();
}

long ReadNumber(const std::string& key, long fallback) {
    return AppConfig->ReadLong(wxString::FromUTF8(key), fallback);
}

bool HasEntry(const std::string& key) {
    return AppConfig->HasEntry(wxString::FromUTF8(key));
}

void WriteText(const std::string& key, const std::string& value) {
    AppConfig->Write(wxString::FromUTF8(key), wxString::FromUTF8(value));
}

void WriteNumber(const std::string& key, long value) {
    AppConfig->Write(wxString::FromUTF8(key), value);
}

std::string ReadStoredText(const std::string& key) {
    const bool expanding = AppConfig->IsExpandingEnvVars();
    AppConfig->SetExpandEnvVars(false);
    const std::string stored = ReadText(key, "");
    AppConfig->SetExpandEnvVars(expanding);
    return stored;
}

std::string ReadProtectedText(const std::string& key) {
    return UnprotectSecret(ReadStoredText(key));
}

void WriteProtectedText(const std::string& key, const std::string& value) {
    WriteText(key, ProtectSecret(value));
}

std::vector<std::string> EntryNamesInWrittenOrder(const std::string& group) {
    std::vector<std::string> names;
    auto* file = dynamic_cast<wxFileConfig*>(AppConfig);
    if (file == nullptr) {
        return names;
    }
    // The file keeps the lines in the order written: read the group's entry names from it.
    CommitConfig();
    wxStringOutputStream text;
    file->Save(text, wxConvUTF8);
    const std::string header = "[" + group + "]";
    bool inGroup = false;
    std::istringstream lines(text.GetString().utf8_string());
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line[0] == '[') {
            inGroup = line == header;
        } else if (inGroup) {
            const size_t equals = line.find('=');
            if (equals != std::string::npos && equals > 0 && line[0] != '#' && line[0] != ';') {
                names.push_back(line.substr(0, equals));
            }
        }
    }
    return names;
}
