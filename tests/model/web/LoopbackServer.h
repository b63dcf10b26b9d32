#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <functional>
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

// One request as it came in.
struct LoopbackRequest {
    std::string method;
    // The path and query as sent, and split at the "?".
    std::string target;
    std::string path;
    std::string query;
    // The request line and header lines as sent.
    std::string head;
    std::string body;
};

// Reads a request: its head, then as many body bytes as its Content-Length gives.
inline LoopbackRequest ReadRequest(int client) {
    std::string request;
    char buffer[4096];
    std::size_t headEnd = std::string::npos;
    while ((headEnd = request.find("\r\n\r\n")) == std::string::npos) {
        ssize_t got = recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) return {};
        request.append(buffer, static_cast<std::size_t>(got));
    }
    LoopbackRequest read;
    std::size_t start = request.find(' ');
    read.method = request.substr(0, start);
    read.target = request.substr(start + 1, request.find(' ', start + 1) - start - 1);
    std::size_t question = read.target.find('?');
    read.path = read.target.substr(0, question);
    if (question != std::string::npos) read.query = read.target.substr(question + 1);
    std::size_t length = 0;
    read.head = request.substr(0, headEnd);
    std::string head = read.head;
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (std::size_t field = head.find("\r\ncontent-length:"); field != std::string::npos)
        length = std::strtoul(head.c_str() + field + 17, nullptr, 10);
    read.body = request.substr(headEnd + 4);
    while (read.body.size() < length) {
        ssize_t got = recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        read.body.append(buffer, static_cast<std::size_t>(got));
    }
    return read;
}

// Reads a request's head and answers its path.
inline std::string ReadRequestPath(int client) {
    return ReadRequest(client).target;
}

// A tiny HTTP server on 127.0.0.1 for web tests. Fixed pages answer by "METHOD path" first,
// then by path and query as sent; what no page answers goes to the handler, if any, else gets
// a 404. Every request is recorded. It serves until destroyed.
class LoopbackServer {
public:
    struct Page {
        int status = 200;
        std::string contentType;
        std::string body;
        std::chrono::milliseconds delay{0};
    };
    using Handler = std::function<Page(LoopbackRequest const&)>;

    explicit LoopbackServer(std::map<std::string, Page> pages, Handler handler = nullptr)
        : pages_(std::move(pages)), handler_(std::move(handler)) {
        listener_ = OpenLoopbackListener(port_);
        acceptor_ = std::thread([this] { Accept(); });
    }
    explicit LoopbackServer(Handler handler) : LoopbackServer({}, std::move(handler)) {}

    ~LoopbackServer() {
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        acceptor_.join();
        // Joined without the lock, which a connection still serving takes to record its request.
        std::vector<std::thread> connections;
        {
            std::lock_guard guard(lock_);
            connections.swap(connections_);
        }
        for (std::thread& connection : connections) connection.join();
    }

    std::string URL(std::string const& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // The requests answered so far, in the order they came in.
    std::vector<LoopbackRequest> Requests() const {
        std::lock_guard guard(lock_);
        return requests_;
    }
    void ForgetRequests() {
        std::lock_guard guard(lock_);
        requests_.clear();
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

    Page Answer(LoopbackRequest const& request) const {
        if (auto found = pages_.find(request.method + " " + request.path); found != pages_.end())
            return found->second;
        if (auto found = pages_.find(request.target); found != pages_.end()) return found->second;
        if (handler_) return handler_(request);
        return Page{404, "text/plain", "not here"};
    }

    void Serve(int client) {
        LoopbackRequest request = ReadRequest(client);
        {
            std::lock_guard guard(lock_);
            requests_.push_back(request);
        }
        Page page = Answer(request);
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
    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    mutable std::mutex lock_;
    std::vector<std::thread> connections_;
    std::vector<LoopbackRequest> requests_;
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
