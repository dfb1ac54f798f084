#include "tests/fuzz/FuzzSetup.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <wx/init.h>
#include <wx/log.h>
#include <wx/memconf.h>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "app/ConfigKeys.h"
#include "app/TickerApp.h"

namespace {

// A TCP port on 127.0.0.1 that is bound but never listens, so connecting to it is refused.
int RefusingPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::perror("refusing port");
        std::abort();
    }
    return ntohs(address.sin_port);  // the socket stays open for the whole run
}

}  // namespace

void SetUpFuzzing() {
    static wxInitializer initializer;
    delete wxLog::SetActiveTarget(new wxLogStderr);
    static TickerApp app;
    AppConfig = new wxMemoryConfig;
    WriteText(Key::ProxyServer, "127.0.0.1");
    WriteNumber(Key::ProxyPort, RefusingPort());
    StartupHttpProxy.clear();
    std::string folder = (std::filesystem::temp_directory_path() / "brolavek-fuzz-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        std::perror("data folder");
        std::abort();
    }
    FilesDir = folder + "/";
}

void RequireSame(const std::string& ours, const std::string& reference, const char* what) {
    if (ours != reference) {
        std::fprintf(stderr,
                     "%s differs from the POSIX engine:\n ours:      \"%s\"\n engine's: \"%s\"\n",
                     what, ours.c_str(), reference.c_str());
        std::abort();
    }
}
