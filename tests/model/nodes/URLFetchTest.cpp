#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "model/nodes/URLFetch.h"
#include "tests/support/TestSupport.h"

namespace weft {
namespace {

using namespace std::chrono_literals;

// Takes one request on 127.0.0.1 and holds the answer back until released, or for ten
// seconds at most, so a fetch that is not aborted still ends.
class StallingServer {
public:
    StallingServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 4);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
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
    test::Gate& Stalled() { return stalled_; }

private:
    void Serve() {
        int client = accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        stalled_.Open();
        release_.WaitFor(10s);
        std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\nlate";
        send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        close(client);
    }

    int listener_ = -1;
    int port_ = 0;
    test::Gate stalled_;
    test::Gate release_;
    std::thread server_;
};

TEST(URLFetch, AnAbortEndsARunningTransferAtOnceAndEveryLaterOne) {
    StallingServer server;
    FetchAbort abort;
    FetchedPage page;
    std::thread fetcher([&, copy = abort] { page = FetchURL(server.URL(), 60, 1000, copy); });
    ASSERT_TRUE(server.Stalled().WaitFor(30s));
    abort.Abort();
    fetcher.join();  // without the abort, the server's "late" answer after ten seconds
    EXPECT_FALSE(page.ok);
    EXPECT_EQ(page.error, "The fetch was aborted");
    EXPECT_EQ(page.body, "");

    FetchedPage later = FetchURL(server.URL(), 60, 1000, abort);
    EXPECT_FALSE(later.ok);
    EXPECT_EQ(later.error, "The fetch was aborted");
    EXPECT_FALSE(FetchAbort().Aborted());
}

}  // namespace
}  // namespace weft
