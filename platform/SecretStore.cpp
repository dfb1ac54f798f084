#include "platform/SecretStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include <wx/base64.h>

namespace {

const std::string kPrefix = "sodium1:";
std::string keyFilePath;

bool ReadKey(unsigned char* key) {
    const int fd = open(keyFilePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const ssize_t got = read(fd, key, crypto_secretbox_KEYBYTES);
    close(fd);
    return got == static_cast<ssize_t>(crypto_secretbox_KEYBYTES);
}

// Creates the key file through a temporary file that never exists with wider
// permissions than the owner's.
bool CreateKey(unsigned char* key) {
    randombytes_buf(key, crypto_secretbox_KEYBYTES);
    const std::string temp = keyFilePath + ".tmp";
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return false;
    }
    fchmod(fd, S_IRUSR | S_IWUSR);
    const bool written = write(fd, key, crypto_secretbox_KEYBYTES) ==
                             static_cast<ssize_t>(crypto_secretbox_KEYBYTES) &&
                         fsync(fd) == 0;
    close(fd);
    if (!written || rename(temp.c_str(), keyFilePath.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    return true;
}

bool LoadOrCreateKey(unsigned char* key) {
    if (keyFilePath.empty() || sodium_init() < 0) {
        return false;
    }
    return ReadKey(key) || CreateKey(key);
}

}  // namespace

void SetSecretKeyFile(const std::string& path) {
    keyFilePath = path;
}

bool IsProtectedSecret(const std::string& stored) {
    return stored.rfind(kPrefix, 0) == 0;
}

std::string ProtectSecret(const std::string& plain) {
    unsigned char key[crypto_secretbox_KEYBYTES];
    if (plain.empty() || !LoadOrCreateKey(key)) {
        return "";
    }
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                   plain.size());
    unsigned char* nonce = box.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce,
                          key);
    sodium_memzero(key, sizeof key);
    return kPrefix + wxBase64Encode(box.data(), box.size()).ToStdString();
}

std::string UnprotectSecret(const std::string& stored) {
    if (!IsProtectedSecret(stored)) {
        return stored;
    }
    const wxMemoryBuffer box = wxBase64Decode(wxString::FromUTF8(stored.substr(kPrefix.size())));
    const size_t overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    unsigned char key[crypto_secretbox_KEYBYTES];
    if (box.GetDataLen() < overhead || !LoadOrCreateKey(key)) {
        return "";
    }
    const auto* nonce = static_cast<const unsigned char*>(box.GetData());
    std::string plain(box.GetDataLen() - overhead, '\0');
    const int failed = crypto_secretbox_open_easy(
        reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
        box.GetDataLen() - crypto_secretbox_NONCEBYTES, nonce, key);
    sodium_memzero(key, sizeof key);
    return failed == 0 ? plain : std::string();
}
