#pragma once

#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The local test servers of tests/support/local_servers.py, run as a child process: an
// HTTP origin, the same origin over TLS and a forwarding HTTP proxy, all on 127.0.0.1.
// Their paths are listed in the script. Throws std::runtime_error when they cannot start.
class LocalServers {
  public:
    // The certificate of the TLS origin is made in workDir.
    explicit LocalServers(const std::string& workDir);
    ~LocalServers();
    LocalServers(const LocalServers&) = delete;
    LocalServers& operator=(const LocalServers&) = delete;

    std::string HttpUrl(const std::string& path) const;
    std::string HttpsUrl(const std::string& path) const;
    // "127.0.0.1:port" of each server, and of a port that refuses connections.
    std::string HttpAddress() const { return Address(httpPort); }
    std::string HttpsAddress() const { return Address(httpsPort); }
    std::string ProxyAddress() const { return Address(proxyPort); }
    std::string RefusedAddress() const { return Address(refusedPort); }
    int ProxyPort() const { return proxyPort; }
    int RefusedPort() const { return refusedPort; }
    const std::string& Certificate() const { return certificate; }

    // The request heads that the origin (both schemes) or the proxy received, oldest first.
    std::vector<std::string> OriginRequests() { return Requests("origin"); }
    std::vector<std::string> ProxyRequests() { return Requests("proxy"); }
    // Forgets the logged requests and holds "/held" again.
    void Clear() { Command("clear"); }
    // Lets the waiting "/held" requests be answered.
    void Release() { Command("release"); }

    // The n bytes of the test pattern that "/body/n" serves.
    static std::string Body(size_t n);

  private:
    static std::string Address(int port) { return "127.0.0.1:" + std::to_string(port); }
    std::vector<std::string> Requests(const std::string& server);
    std::vector<std::string> Command(const std::string& line);

    pid_t child = -1;
    int toChild = -1;
    FILE* fromChild = nullptr;
    int httpPort = 0, httpsPort = 0, proxyPort = 0, refusedPort = 0;
    std::string certificate;
};

// The servers one test suite shares, in a fresh temporary folder: Start in SetUpTestSuite,
// Stop in TearDownTestSuite.
class SuiteServers {
  public:
    void Start();
    void Stop();
    LocalServers* operator->() const { return servers.get(); }

  private:
    std::string folder;
    std::unique_ptr<LocalServers> servers;
};
