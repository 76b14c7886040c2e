/*
 * Runs the test server on one accepting thread plus one thread for each connection. A worker reads
 * the request head, notes its target, copies the matching route and answers once before the
 * connection is closed. The mutex guards the routes and targets, which the test's thread shares
 * with the workers.
 */
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {
int BoundSocket(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("no socket");
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, and getsockname below reads back which one it
    // chose.
    address.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        throw std::runtime_error("cannot bind 127.0.0.1");
    }
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// One send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that has
// hung up into an error return instead of a SIGPIPE that would end the test process.
void SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}
}  // namespace

int UnusedLocalPort() {
    int port = 0;
    close(BoundSocket(port));
    return port;
}

LocalHttpServer::LocalHttpServer() {
    listener_ = BoundSocket(port_);
    listen(listener_, 16);
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    stopping_ = true;
    // Shutting the listener down wakes the blocked accept. The acceptor is joined before the
    // workers because it is the thread that adds to that list.
    shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    close(listener_);
    for (std::thread& w : workers_) w.join();
}

void LocalHttpServer::Serve(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
}

std::string LocalHttpServer::Base() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::vector<std::string> LocalHttpServer::Targets() {
    std::lock_guard lock(mutex_);
    return targets_;
}

void LocalHttpServer::AcceptLoop() {
    while (!stopping_) {
        int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) return;
        workers_.emplace_back([this, connection] {
            Answer(connection);
            close(connection);
        });
    }
}

void LocalHttpServer::Answer(int connection) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<size_t>(n));
    }
    // For "GET /a?b=1 HTTP/1.1" the target is "/a?b=1" and the path "/a", so routes match whatever
    // the query.
    const size_t start = request.find(' ') + 1;
    const std::string target = request.substr(start, request.find(' ', start) - start);
    const std::string path = target.substr(0, target.find('?'));
    Route route{404, "not here", "", false};
    {
        // The route is copied, so a stalled answer does not hold the lock.
        std::lock_guard lock(mutex_);
        targets_.push_back(target);
        if (auto it = routes_.find(path); it != routes_.end()) route = it->second;
    }
    if (route.stall) {
        // Wait for the client to give up (or the server to stop), answering nothing.
        pollfd watch{connection, POLLIN, 0};
        while (!stopping_) {
            // The 50 ms limit lets the loop notice stopping_; a recv of 0 or less means the client
            // has gone.
            if (poll(&watch, 1, 50) > 0 && recv(connection, buffer, sizeof buffer, 0) <= 0) return;
        }
        return;
    }
    if (!route.location.empty()) route.status = 302;
    std::string head = "HTTP/1.1 " + std::to_string(route.status) +
                       " Test\r\nContent-Length: " + std::to_string(route.body.size()) +
                       "\r\nConnection: close\r\n";
    if (!route.location.empty()) head += "Location: " + route.location + "\r\n";
    SendAll(connection, head + "\r\n" + route.body);
}
