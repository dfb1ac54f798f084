#include "app/AppConfig.h"

#include <wx/sstream.h>

#include "app/ConfigKeys.h"
#include "app/ConfigStore.h"
#include "app/ConfigText.h"
#include "platform/Environment.h"
#include "platform/Folders.h"
#include "platform/SecretStore.h"

std::unique_ptr<wxConfigBase> AppConfig;

namespace {

std::string ConfigFolder() {
    return XdgUserFolder("XDG_CONFIG_HOME", "/.config");
}

// A password written into the file by hand is used as it is, and stored protected from the
// next commit on, as the proxy dialog stores it.
void ProtectPasswordFoundInClear() {
    const std::string stored = ReadStoredText(Key::ProxyPass);
    if (!stored.empty() && !IsProtectedSecret(stored)) {
        WriteProtectedText(Key::ProxyPass, stored);
    }
}

}  // namespace

std::string ConfigFilePath() {
    return ConfigFolder() + "/Brolavek.conf";
}

wxConfigBase* OpenAppConfig() {
    // A folder that cannot be made shows when the file is written, which says so.
    if (!FolderExists(ConfigFolder())) {
        MakeFolders(ConfigFolder(), 0700);
    }
    SetSecretKeyFile(ConfigFolder() + "/Brolavek.key");
    CloseAppConfig();
    AppConfig.reset(ConfigStore::Open(ConfigFilePath()));
    ProtectPasswordFoundInClear();
    return AppConfig.get();
}

void CloseAppConfig() {
    CommitConfig();
    AppConfig.reset();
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

bool ReadProtectedText(const std::string& key, std::string& value) {
    return UnprotectSecret(ReadStoredText(key), value);
}

void WriteProtectedText(const std::string& key, const std::string& value) {
    const std::string stored = ProtectSecret(value);
    // Without a usable key the value stored before stays: it may be read again once the
    // key file is mended.
    if (stored.empty() && !value.empty()) {
        return;
    }
    WriteText(key, stored);
}

std::vector<std::string> EntryNamesInWrittenOrder(const std::string& group) {
    auto* file = dynamic_cast<wxFileConfig*>(AppConfig.get());
    if (file == nullptr) {
        return {};
    }
    // The store keeps the lines in the order written: read the group's entry names from
    // them, the way the store reads them (a hand-edited "  7 = …" is the entry "7").
    wxStringOutputStream text;
    file->Save(text, wxConvUTF8);
    return ConfigText(text.GetString().utf8_string()).EntryNames(group);
}
