#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestSupport.h"

namespace weft::test {

// A listening socket on 127.0.0.1 with a port of the system's choosing.
inline int OpenLoopbackListener(int& port) {
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, 8);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return listener;
}

// Reads a request's head and answers its path.
inline std::string ReadRequestPath(int client) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t got = recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
    }
    std::size_t start = request.find(' ') + 1;
    return request.substr(start, request.find(' ', start) - start);
}

// A tiny HTTP server on 127.0.0.1 for fetch tests: each path answers with a fixed status,
// content type and body, optionally after a delay. It serves until destroyed.
class LoopbackServer {
public:
    struct Page {
        int status = 200;
        std::string contentType;
        std::string body;
        std::chrono::milliseconds delay{0};
    };

    explicit LoopbackServer(std::map<std::string, Page> pages) : pages_(std::move(pages)) {
        listener_ = OpenLoopbackListener(port_);
        acceptor_ = std::thread([this] { Accept(); });
    }

    ~LoopbackServer() {
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        acceptor_.join();
        std::lock_guard guard(lock_);
        for (std::thread& connection : connections_) connection.join();
    }

    std::string URL(std::string const& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    void Accept() {
        for (;;) {
            int client = accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            std::lock_guard guard(lock_);
            connections_.emplace_back([this, client] { Serve(client); });
        }
    }

    void Serve(int client) {
        std::string path = ReadRequestPath(client);
        auto found = pages_.find(path);
        Page page = found != pages_.end() ? found->second : Page{404, "text/plain", "not here"};
        std::this_thread::sleep_for(page.delay);
        std::string answer = "HTTP/1.1 " + std::to_string(page.status) +
                             " X\r\nContent-Length: " + std::to_string(page.body.size()) +
                             "\r\nConnection: close\r\n";
        if (!page.contentType.empty()) answer += "Content-Type: " + page.contentType + "\r\n";
        answer += "\r\n" + page.body;
        send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        close(client);
    }

    std::map<std::string, Page> pages_;
    int listener_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::mutex lock_;
    std::vector<std::thread> connections_;
};

// Takes one request and holds the answer back until released, or for ten seconds at most, so
// a fetch that is not aborted still ends.
class StallingServer {
public:
    StallingServer() {
        listener_ = OpenLoopbackListener(port_);
        server_ = std::thread([this] { Serve(); });
    }

    ~StallingServer() {
        release_.Open();
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        server_.join();
    }

    std::string URL() const { return "http://127.0.0.1:" + std::to_string(port_) + "/stalled"; }
    // Opens once the request has come in and the server holds its answer back.
    Gate& Stalled() { return stalled_; }
    // Whether the held answer has been sent.
    bool Answered() const { return answered_; }

private:
    void Serve() {
        int client = accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        ReadRequestPath(client);
        stalled_.Open();
        release_.WaitFor(std::chrono::seconds(10));
        std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\nlate";
        send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        answered_ = true;
        close(client);
    }

    int listener_ = -1;
    int port_ = 0;
    Gate stalled_;
    Gate release_;
    std::atomic<bool> answered_{false};
    std::thread server_;
};

}  // namespace weft::test
