// The test portal itself: the benchmarks keep one running for hundreds of refresh cycles,
// so what it costs must not grow with the number of requests it has answered.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/support/TestPortal.h"

namespace {

// One request on a connection of its own; the answer as the client read it.
std::string Fetch(const TestPortal& portal, const std::string& path) {
    const int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(portal.Port()));
    std::string answer;
    if (connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        const std::string request = "GET " + path + " HTTP/1.0\r\n\r\n";
        send(client, request.data(), request.size(), MSG_NOSIGNAL);
        char buffer[4096];
        for (ssize_t got; (got = recv(client, buffer, sizeof buffer, 0)) > 0;) {
            answer.append(buffer, got);
        }
    }
    close(client);
    return answer;
}

// The process's address space in KiB: every thread's stack that is never given back stays
// in it.
long VirtualSizeKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmSize:", 0) == 0) {
            return std::stol(line.substr(7));
        }
    }
    return -1;
}

TEST(TestPortalTest, AnsweredConnectionsGiveTheirThreadsBack) {
    TestPortal portal;
    portal.Serve("/kanal.xml", "<rss/>");
    const auto fetchMany = [&](int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_NE(Fetch(portal, "/kanal.xml").find("<rss/>"), std::string::npos) << i;
        }
    };
    // The first requests settle what the C library keeps for threads in general (its
    // memory arenas, a cache of stacks to reuse).
    fetchMany(100);
    const long settled = VirtualSizeKb();
    ASSERT_GT(settled, 0);
    constexpr int kRequests = 300;
    fetchMany(kRequests);
    EXPECT_EQ(portal.Hits("/kanal.xml"), 100 + kRequests);
    // A thread kept until the portal stops holds its whole stack (the stack limit's size,
    // megabytes); threads given back are reused. What else the library reserves for
    // threads comes in steps of its own, well below a quarter of the kept stacks.
    rlimit stack{};
    ASSERT_EQ(getrlimit(RLIMIT_STACK, &stack), 0);
    const long stackKb = stack.rlim_cur == RLIM_INFINITY ? 2048 : long(stack.rlim_cur / 1024);
    EXPECT_LT(VirtualSizeKb() - settled, kRequests * stackKb / 4);
}

}  // namespace
