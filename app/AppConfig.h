#pragma once

#include <memory>
#include <string>
#include <vector>

class wxConfigBase;

// The one configuration store of the program: a file in the user's configuration
// folder, opened once at start-up. The program owns it (the toolkit's own global store is
// never set to it); it goes with CloseAppConfig, or at the very end of the process.
extern std::unique_ptr<wxConfigBase> AppConfig;

// "$XDG_CONFIG_HOME/Brolavek.conf", or "~/.config/Brolavek.conf" without it.
std::string ConfigFilePath();

// Opens AppConfig (creating the configuration folder when missing) and returns it. A
// damaged or unreadable file is told to the user once; the program runs on regardless. A
// proxy password found stored in the clear is stored protected at the next commit.
wxConfigBase* OpenAppConfig();

// Closes AppConfig, writing what is pending. Used at the very end and by tests.
void CloseAppConfig();

// Puts every pending change on disk at once, merged into the file as it is there now (keys
// written by others stay), through a temporary file and one rename, so the file on disk is
// always whole. A file that cannot be written is told to the user once.
void CommitConfig();

// Typed reads and writes of AppConfig. Texts are stored as UTF-8.
std::string ReadText(const std::string& key, const std::string& fallback);
long ReadNumber(const std::string& key, long fallback);
bool HasEntry(const std::string& key);
void WriteText(const std::string& key, const std::string& value);
void WriteNumber(const std::string& key, long value);

// A text as stored, without expanding environment variables: for values that are not paths
// (feed addresses, protected secrets), where a "$" is just a character.
std::string ReadStoredText(const std::string& key);

// The proxy password: stored only in protected form; a plain stored value reads
// unchanged, one that cannot be decrypted reads as empty.
std::string ReadProtectedText(const std::string& key);
// False when a protected value is stored that cannot be decrypted.
bool ReadProtectedText(const std::string& key, std::string& value);
// Stores nothing when the value cannot be protected (no usable key): the value stored
// before stays.
void WriteProtectedText(const std::string& key, const std::string& value);

// The names of the entries of a group in the order in which they were written (the
// store's own enumeration is alphabetical).
std::vector<std::string> EntryNamesInWrittenOrder(const std::string& group);
