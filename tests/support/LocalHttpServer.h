// A small HTTP/1.1 server on 127.0.0.1 and a free port, for tests of web requests. Each path answers with
// a fixed status and body, redirects, or stalls (reads the request and never answers until the client
// gives up). Unknown paths answer 404 "not here".
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LocalHttpServer {
  public:
    struct Route {
        int status = 200;
        std::string body;
        // When set, a 302 to this address.
        std::string location;
        bool stall = false;
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void Serve(const std::string& path, Route route);
    // "http://127.0.0.1:PORT".
    std::string Base() const;
    int Port() const { return port_; }
    // Request targets received, oldest first (path and query as sent).
    std::vector<std::string> Targets();

  private:
    void AcceptLoop();
    void Answer(int connection);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<std::string> targets_;
    std::vector<std::thread> workers_;
    std::thread acceptor_;
};

// A port on 127.0.0.1 that nothing listens on (bound, then closed).
int UnusedLocalPort();
