#include "platform/SecretStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <wx/base64.h>
#include <wx/log.h>

#include "platform/Files.h"

namespace {

const std::string kPrefix = "sodium1:";
std::string keyFilePath;
bool toldUnusable = false;

enum class KeyState { Ready, Missing, Unusable };

// Once a run: the stored password cannot be used until the key file is mended.
void TellUnusable(const std::string& problem) {
    if (toldUnusable) {
        return;
    }
    toldUnusable = true;
    wxLogWarning(
        "%s", wxString::FromUTF8("Nie można użyć pliku klucza „" + keyFilePath + "” (" + problem +
                                 "). Zapisane hasło proxy nie zostanie użyte; plik "
                                 "klucza pozostaje bez zmian."));
}

KeyState ReadKey(unsigned char* key) {
    // Only a regular file is opened: opening a FIFO waits for a writer, a device may do
    // anything. Opened without waiting, and its type checked again, in case something else
    // took the name meanwhile.
    struct stat info {};
    if (stat(keyFilePath.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return KeyState::Missing;
        }
    } else if (!S_ISREG(info.st_mode)) {
        TellUnusable("to nie jest zwykły plik");
        return KeyState::Unusable;
    }
    const int fd = open(keyFilePath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            return KeyState::Missing;
        }
        TellUnusable(errno == EACCES || errno == EPERM ? "brak uprawnień do odczytu"
                                                       : "nie da się go otworzyć");
        return KeyState::Unusable;
    }
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        TellUnusable("to nie jest zwykły plik");
        return KeyState::Unusable;
    }
    // The key is the user's alone: a file that others may read is made private again.
    if ((info.st_mode & 077) != 0) {
        fchmod(fd, S_IRUSR | S_IWUSR);
    }
    // One byte more than a key, to tell a key from a longer (damaged) file.
    unsigned char bytes[crypto_secretbox_KEYBYTES + 1];
    size_t got = 0;
    for (;;) {
        const ssize_t part = read(fd, bytes + got, sizeof bytes - got);
        if (part < 0 && errno == EINTR) {
            continue;
        }
        if (part <= 0 || (got += static_cast<size_t>(part)) == sizeof bytes) {
            break;
        }
    }
    close(fd);
    const bool whole = got == crypto_secretbox_KEYBYTES;
    if (whole) {
        memcpy(key, bytes, crypto_secretbox_KEYBYTES);
    }
    sodium_memzero(bytes, sizeof bytes);
    if (!whole) {
        TellUnusable("plik jest uszkodzony");
        return KeyState::Unusable;
    }
    return KeyState::Ready;
}

// A new key, in a file that never exists with wider permissions than the owner's.
bool CreateKey(unsigned char* key) {
    randombytes_buf(key, crypto_secretbox_KEYBYTES);
    return WriteFileAtomically(
        keyFilePath, std::string(reinterpret_cast<const char*>(key), crypto_secretbox_KEYBYTES),
        FileKind::Private);
}

// The key, made on first use. A key file that exists is never replaced: the passwords
// stored under it could not be read again.
bool LoadKey(unsigned char* key, bool createWhenMissing) {
    if (keyFilePath.empty() || sodium_init() < 0) {
        return false;
    }
    switch (ReadKey(key)) {
        case KeyState::Ready:
            return true;
        case KeyState::Missing:
            return createWhenMissing && CreateKey(key);
        case KeyState::Unusable:
            return false;
    }
    return false;
}

}  // namespace

void SetSecretKeyFile(const std::string& path) {
    keyFilePath = path;
    toldUnusable = false;
}

bool IsProtectedSecret(const std::string& stored) {
    return stored.rfind(kPrefix, 0) == 0;
}

std::string ProtectSecret(const std::string& plain) {
    unsigned char key[crypto_secretbox_KEYBYTES];
    if (plain.empty() || !LoadKey(key, true)) {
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

bool UnprotectSecret(const std::string& stored, std::string& plain) {
    plain.clear();
    if (!IsProtectedSecret(stored)) {
        plain = stored;
        return true;
    }
    const wxMemoryBuffer box = wxBase64Decode(wxString::FromUTF8(stored.substr(kPrefix.size())));
    const size_t overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    unsigned char key[crypto_secretbox_KEYBYTES];
    // Without a key file nothing stored can be decrypted: no key is made for it.
    if (box.GetDataLen() < overhead || !LoadKey(key, false)) {
        return false;
    }
    const auto* nonce = static_cast<const unsigned char*>(box.GetData());
    std::string decrypted(box.GetDataLen() - overhead, '\0');
    const int failed = crypto_secretbox_open_easy(
        reinterpret_cast<unsigned char*>(decrypted.data()), nonce + crypto_secretbox_NONCEBYTES,
        box.GetDataLen() - crypto_secretbox_NONCEBYTES, nonce, key);
    sodium_memzero(key, sizeof key);
    if (failed != 0) {
        return false;
    }
    plain = decrypted;
    return true;
}

std::string UnprotectSecret(const std::string& stored) {
    std::string plain;
    UnprotectSecret(stored, plain);
    return plain;
}
