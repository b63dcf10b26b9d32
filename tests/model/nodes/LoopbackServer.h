/*
 * One thread accepts connections and hands each client to a thread of its own, which reads a
 * request, looks its path up and answers. The constructor has the port ready before it returns, so
 * URL can be used at once. The pages do not change after construction and are read without a lock;
 * the mutex guards only the list of connection threads, which the accepting thread and the
 * destructor share.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace weft::test {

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
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname then reads back for URL.
        address.sin_port = 0;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 8);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { Accept(); });
    }

    // Closing the listener ends Accept, and joining that thread first means connections_ can no
    // longer grow while its threads are joined. Answers still in their delay are waited for.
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
        std::string request;
        char buffer[1024];
        // A request may arrive in pieces, so reading goes on until the blank line that ends the
        // headers.
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        // The path lies between the first two spaces: "GET /a HTTP/1.1" gives "/a".
        std::size_t start = request.find(' ') + 1;
        std::string path = request.substr(start, request.find(' ', start) - start);
        auto found = pages_.find(path);
        Page page = found != pages_.end() ? found->second : Page{404, "text/plain", "not here"};
        // The sleep is on this client's own thread, so other requests are still answered
        // meanwhile.
        std::this_thread::sleep_for(page.delay);
        std::string answer = "HTTP/1.1 " + std::to_string(page.status) +
                             " X\r\nContent-Length: " + std::to_string(page.body.size()) +
                             "\r\nConnection: close\r\n";
        if (!page.contentType.empty()) answer += "Content-Type: " + page.contentType + "\r\n";
        answer += "\r\n" + page.body;
        // MSG_NOSIGNAL makes a send to a client that has hung up fail with an error instead of
        // raising SIGPIPE.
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

}  // namespace weft::test
