/*
 * Runs a loopback HTTP server. The constructor binds and starts an accepting thread, which gives
 * each connection its own worker thread. That worker reads the request head, looks up the stored
 * answer for its path and writes it. Test-facing methods and workers share one mutex, and a
 * condition variable lets the destructor cut short delayed or dripping answers.
 */
#include "tests/support/TestPortal.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "app/AppValues.h"

namespace {

std::string ContentType(const std::string& path) {
    // The query is dropped only to choose the type: "/a.xml?x=1" is still text/xml.
    const std::string file = path.substr(0, path.find('?'));
    auto endsWith = [&file](const std::string& end) {
        return file.size() >= end.size() &&
               file.compare(file.size() - end.size(), end.size(), end) == 0;
    };
    if (endsWith(".xml")) {
        return "text/xml";
    }
    if (endsWith(".gif")) {
        return "image/gif";
    }
    if (endsWith(".jpg")) {
        return "image/jpeg";
    }
    if (endsWith(".cnf")) {
        return "text/plain";
    }
    return "text/html; charset=utf-8";
}

}  // namespace

TestPortal::TestPortal(int wantedPort) {
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int yes = 1;
    // Lets a server bind a fixed port again soon after an earlier server on it closed.
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(wantedPort));
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, 64);
    socklen_t length = sizeof address;
    // With port 0 the system picks a free port; reading the bound address back learns which one.
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    // Started last, so the thread sees the listener and port already set.
    acceptor = std::thread(&TestPortal::AcceptLoop, this);
}

TestPortal::~TestPortal() {
    stopping = true;
    stopped.notify_all();
    // Shutting down the listener makes the blocked accept4 return, so the loop sees stopping. The
    // acceptor is joined before the worker list is read, since it alone appends to it.
    shutdown(listener, SHUT_RDWR);
    acceptor.join();
    close(listener);
    for (Worker& worker : workers) {
        worker.thread.join();
    }
}

std::string TestPortal::Host() const {
    return "127.0.0.1:" + std::to_string(port);
}

void TestPortal::Serve(const std::string& path, const std::string& body, int status) {
    std::lock_guard<std::mutex> guard(mutex);
    // operator[] keeps any delay or drip already set for the path.
    Response& response = responses[path];
    response.body = body;
    response.status = status;
}

void TestPortal::Remove(const std::string& path) {
    std::lock_guard<std::mutex> guard(mutex);
    responses.erase(path);
}

void TestPortal::Delay(const std::string& path, int milliseconds) {
    std::lock_guard<std::mutex> guard(mutex);
    // On a path not yet served this creates an entry with an empty body and status 200, so that
    // path no longer answers 404.
    responses[path].delayMs = milliseconds;
}

void TestPortal::Drip(const std::string& path, int milliseconds) {
    std::lock_guard<std::mutex> guard(mutex);
    responses[path].dripMs = milliseconds;
}

int TestPortal::Hits(const std::string& path) const {
    std::lock_guard<std::mutex> guard(mutex);
    auto found = hits.find(path);
    return found == hits.end() ? 0 : found->second;
}

void TestPortal::OnAnswered(std::function<void(const std::string& path)> callback) {
    std::lock_guard<std::mutex> guard(mutex);
    answered = std::move(callback);
}

void TestPortal::PointProgramHere() const {
    setenv("BROLAVEK_FEED_HOST", Host().c_str(), 1);
    setenv("BROLAVEK_WEB_HOST", Host().c_str(), 1);
    setenv("BROLAVEK_PORTAL_DOMAIN", "127.0.0.1", 1);
    LoadServiceUrls();
    SetBuiltinFeedUrls();
}

bool TestPortal::Send(int client, const std::string& bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
        // send may write only part, so the loop resends the rest; MSG_NOSIGNAL turns a closed peer
        // into an error return instead of SIGPIPE.
        const ssize_t put = send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (put <= 0) {
            return false;
        }
        sent += put;
    }
    return true;
}

void TestPortal::AcceptLoop() {
    while (!stopping) {
        const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            continue;
        }
        JoinFinishedWorkers();
        // std::list keeps element addresses stable, so the reference to finished handed to the
        // thread stays valid while other workers are erased.
        Worker& worker = workers.emplace_back();
        worker.thread = std::thread(&TestPortal::Answer, this, client, std::ref(worker.finished));
    }
}

void TestPortal::JoinFinishedWorkers() {
    for (auto worker = workers.begin(); worker != workers.end();) {
        if (worker->finished) {
            worker->thread.join();
            worker = workers.erase(worker);
        } else {
            ++worker;
        }
    }
}

void TestPortal::Answer(int client, std::atomic<bool>& finished) {
    std::string request;
    char buffer[4096];
    // Reads until the blank line that ends the head, the peer closes, or 5 seconds pass with
    // nothing to read; any body is ignored.
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd wait{client, POLLIN, 0};
        if (poll(&wait, 1, 5000) <= 0) {
            break;
        }
        const ssize_t got = recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) {
            break;
        }
        request.append(buffer, got);
    }
    // "GET <target> HTTP/1.x": the target is a path, or a whole URL through a proxy.
    std::string path;
    const size_t space = request.find(' ');
    if (space != std::string::npos) {
        path = request.substr(space + 1, request.find(' ', space + 1) - space - 1);
        const size_t scheme = path.find("://");
        if (scheme != std::string::npos) {
            const size_t slash = path.find('/', scheme + 3);
            path = slash == std::string::npos ? "/" : path.substr(slash);
        }
    }

    Response response;
    bool found = false;
    {
        std::unique_lock<std::mutex> lock(mutex);
        ++hits[path];
        auto entry = responses.find(path);
        if (entry != responses.end()) {
            // The answer is copied, so changes made while it is sent don't affect it.
            response = entry->second;
            found = true;
        }
        if (response.delayMs > 0) {
            // wait_for releases the mutex while waiting and returns early when the portal stops.
            stopped.wait_for(lock, std::chrono::milliseconds(response.delayMs),
                             [this] { return stopping.load(); });
        }
    }
    if (!found) {
        response.status = 404;
        response.body = "<html><body>Nie ma takiej strony</body></html>";
    }
    const std::string head = "HTTP/1.1 " + std::to_string(response.status) +
                             " X\r\nContent-Type: " + ContentType(path) +
                             "\r\nContent-Length: " + std::to_string(response.body.size()) +
                             "\r\nConnection: close\r\n\r\n";
    if (response.dripMs == 0) {
        Send(client, head + response.body);
    } else if (Send(client, head)) {
        for (const char byte : response.body) {
            std::unique_lock<std::mutex> lock(mutex);
            // True means the portal is stopping, and the rest of the body is dropped.
            if (stopped.wait_for(lock, std::chrono::milliseconds(response.dripMs),
                                 [this] { return stopping.load(); })) {
                break;
            }
            lock.unlock();
            if (!Send(client, std::string(1, byte))) {
                break;
            }
        }
    }
    close(client);
    std::function<void(const std::string&)> notify;
    {
        std::lock_guard<std::mutex> guard(mutex);
        // Copied under the lock and called after it is released, so the callback may call Hits or
        // Serve without deadlock.
        notify = answered;
    }
    if (notify) {
        notify(path);
    }
    // Set last, so JoinFinishedWorkers never joins a thread that still has work.
    finished = true;
}
