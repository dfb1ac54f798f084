#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// A small HTTP server on 127.0.0.1 that stands in for the portal's servers in tests: it
// serves whatever the test puts at a path, can answer slowly or with an error, and counts
// the requests per path.
class TestPortal {
  public:
    // Listens on 127.0.0.1 at the port, or at a free one when it is 0.
    explicit TestPortal(int port = 0);
    ~TestPortal();
    TestPortal(const TestPortal&) = delete;
    TestPortal& operator=(const TestPortal&) = delete;

    // "127.0.0.1:port".
    std::string Host() const;
    std::string Url(const std::string& path) const { return "http://" + Host() + path; }
    int Port() const { return port; }

    // What the server answers for a path (the query string is part of the path).
    void Serve(const std::string& path, const std::string& body, int status = 200);
    void Remove(const std::string& path);  // then 404
    // The next answers for the path wait this many milliseconds before the body is sent.
    void Delay(const std::string& path, int milliseconds);
    // The next answers for the path send their head at once, then the body one byte every
    // this many milliseconds: a server that drips.
    void Drip(const std::string& path, int milliseconds);
    int Hits(const std::string& path) const;
    // Called on the server's own thread once each answer has been sent, with its path.
    void OnAnswered(std::function<void(const std::string& path)> callback);

    // Points the program's service URLs (feed host, web host, portal domain) here.
    void PointProgramHere() const;

  private:
    struct Response {
        std::string body;
        int status = 200;
        int delayMs = 0;
        int dripMs = 0;
    };
    // One connection's thread; it sets `finished` as its last step.
    struct Worker {
        std::thread thread;
        std::atomic<bool> finished{false};
    };
    void AcceptLoop();
    void Answer(int client, std::atomic<bool>& finished);
    // Joins the threads of the connections already answered.
    void JoinFinishedWorkers();
    // Sends the bytes; false when the client is gone or the portal stops.
    bool Send(int client, const std::string& bytes);

    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;
    std::condition_variable stopped;
    std::map<std::string, Response> responses;
    std::map<std::string, int> hits;
    std::function<void(const std::string&)> answered;
    std::thread acceptor;
    // Only the acceptor touches the list until the portal stops.
    std::list<Worker> workers;
};
