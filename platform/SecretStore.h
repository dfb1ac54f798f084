#pragma once

#include <string>

// Protects secrets at rest (the proxy password) with a per-user random key kept in a
// file that only the user can read. Protected values carry a format prefix; a stored
// value without it is taken as plain text.

// Sets the file that holds the key; created with owner-only permissions on first use,
// that is when the file does not exist. A key file that exists but cannot be used (not
// readable, damaged) is left as it is: nothing can be protected or decrypted, and the user
// is warned once. A key file that others may read is made the user's alone again.
void SetSecretKeyFile(const std::string& path);

// Encrypts a secret for storing. An empty secret stays empty. Returns "" when no key
// can be had (the caller then stores nothing rather than the plain secret).
std::string ProtectSecret(const std::string& plain);

// Decrypts a stored value: a value without the prefix is returned unchanged; one that
// cannot be decrypted gives "".
std::string UnprotectSecret(const std::string& stored);
// The same, telling apart a value that cannot be decrypted (false) from an empty one.
bool UnprotectSecret(const std::string& stored, std::string& plain);

// True when the stored value is in the protected form.
bool IsProtectedSecret(const std::string& stored);
