// The HTTP client against a tiny server on 127.0.0.1 that lives inside the test: an answer, a
// missing page, a server that never answers and answers that are too large each end with the
// right result, and nothing waits forever (the server gives up on its own after a few seconds).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/http_client.h"

namespace ll {
namespace {

using namespace std::chrono_literals;

class TinyServer {
public:
    TinyServer() {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;  // any free port
        bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listen_, 8);
        socklen_t len = sizeof addr;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~TinyServer() {
        stop_ = true;
        thread_.join();
        close(listen_);
    }
    std::string Url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    bool Stopping() const { return stop_ || std::chrono::steady_clock::now() > giveUp_; }

    void Run() {
        while (!Stopping()) {
            pollfd p{listen_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            const int c = accept(listen_, nullptr, nullptr);
            if (c < 0) continue;
            timeval t{1, 0};
            setsockopt(c, SOL_SOCKET, SO_SNDTIMEO, &t, sizeof t);
            Serve(c);
            close(c);
        }
    }

    // Reads the request line; waits at most a second for the headers.
    std::string ReadPath(int c) {
        std::string request;
        char buf[1024];
        for (int i = 0; i < 100 && request.find("\r\n\r\n") == std::string::npos && request.size() < 8192; ++i) {
            pollfd p{c, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0) continue;
            const ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        const size_t a = request.find(' '), b = request.find(' ', a + 1);
        return a == std::string::npos || b == std::string::npos ? "" : request.substr(a + 1, b - a - 1);
    }

    void Send(int c, const std::string& text) { send(c, text.data(), text.size(), MSG_NOSIGNAL); }

    void Serve(int c) {
        const std::string path = ReadPath(c);
        if (path == "/hello") {
            Send(c, "HTTP/1.1 200 OK\r\nContent-Length: 11\r\nConnection: close\r\n\r\nhello there");
        } else if (path == "/moved") {
            Send(c, "HTTP/1.1 302 Found\r\nLocation: /hello\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        } else if (path == "/to-file") {
            Send(c, "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        } else if (path == "/slow") {
            // Never answers; lets go when the client hangs up or the server stops.
            while (!Stopping()) {
                pollfd p{c, POLLIN, 0};
                char b;
                if (poll(&p, 1, 10) > 0 && recv(c, &b, 1, 0) <= 0) break;
            }
        } else if (path == "/big" || path == "/big-unsized") {
            Send(c, path == "/big" ? "HTTP/1.1 200 OK\r\nContent-Length: 2000000\r\nConnection: close\r\n\r\n"
                                   : "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
            const std::string chunk(65536, 'x');
            for (int sent = 0; sent < 2000000 && !Stopping(); sent += 65536)
                if (send(c, chunk.data(), chunk.size(), MSG_NOSIGNAL) <= 0) break;
        } else {
            Send(c, "HTTP/1.1 404 Not Found\r\nContent-Length: 8\r\nConnection: close\r\n\r\nnot here");
        }
    }

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    const std::chrono::steady_clock::time_point giveUp_ = std::chrono::steady_clock::now() + 8s;
    std::thread thread_;
};

class HttpClientTest : public ::testing::Test {
protected:
    // Polls like the frame loop would, a bounded number of frames.
    HttpResponse Fetch(const std::string& url, HttpOptions options = {}) {
        bool done = false;
        HttpResponse got;
        client_.Get(url, [&](const HttpResponse& r) { got = r, done = true; }, options);
        for (int frame = 0; frame < 500 && !done; ++frame) {
            client_.Poll();
            if (!done) std::this_thread::sleep_for(10ms);
        }
        EXPECT_TRUE(done) << url << " never finished";
        return got;
    }
    TinyServer server_;
    HttpClient client_;
};

TEST_F(HttpClientTest, EachKindOfAnswerEndsWithItsResult) {
    struct Case {
        const char* path;
        int timeoutMs;
        size_t maxBytes;
        HttpResult result;
        long status;
        const char* body;
    };
    const Case cases[] = {
        {"/hello", 3000, 1024, HttpResult::Ok, 200, "hello there"},
        {"/missing", 3000, 1024, HttpResult::HttpError, 404, "not here"},
        {"/slow", 300, 1024, HttpResult::Timeout, 0, ""},
        {"/big", 3000, 100000, HttpResult::TooLarge, 200, ""},
        {"/big-unsized", 3000, 100000, HttpResult::TooLarge, 200, ""},
        {"/hello", 3000, 5, HttpResult::TooLarge, 200, ""},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const HttpResponse r = Fetch(server_.Url(c.path), {c.timeoutMs, c.maxBytes, 0});
        EXPECT_EQ(r.result, c.result) << c.path << ": " << HttpResultName(r.result) << " " << r.error;
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.body, c.body) << c.path;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.result == HttpResult::Ok ? 0u : 1u) << c.path;
    }
    EXPECT_EQ(client_.Pending(), 0u);
}

TEST_F(HttpClientTest, OnlyWebAddressesAreFetchedAndHttpsNeverFallsBackToPlainText) {
    LogCapture log;
    const HttpResponse moved = Fetch(server_.Url("/moved"), {3000, 1024, 3});
    EXPECT_EQ(moved.result, HttpResult::Ok);
    EXPECT_EQ(moved.body, "hello there");
    EXPECT_EQ(Fetch(server_.Url("/to-file"), {3000, 1024, 3}).result, HttpResult::Failed) << "a redirect leaves the web";
    EXPECT_EQ(Fetch(server_.Url("/moved"), {3000, 1024, 0}).result, HttpResult::HttpError) << "redirects switched off";
    EXPECT_EQ(Fetch("file:///etc/passwd").result, HttpResult::Failed);
    EXPECT_EQ(Fetch("ftp://127.0.0.1/").result, HttpResult::Failed);
    EXPECT_EQ(Fetch("http://127.0.0.1/a b").result, HttpResult::Failed);
    // The test server speaks no TLS: the handshake fails instead of reading the page.
    EXPECT_EQ(Fetch(server_.Url("/hello", "https"), {3000, 1024, 0}).result, HttpResult::Failed);
}

TEST_F(HttpClientTest, RequestsRunSideBySideAndACallBackMayStartTheNext) {
    std::vector<std::string> order;
    bool chained = false;
    client_.Get(server_.Url("/slow"), [&](const HttpResponse& r) { order.push_back(HttpResultName(r.result)); },
                {500, 1024, 0});
    client_.Get(server_.Url("/missing"), [&](const HttpResponse& r) {
        order.push_back(std::to_string(r.status));
        client_.Get(server_.Url("/missing"), [&](const HttpResponse&) { chained = true; });
    });
    const HttpClient::RequestId dropped = client_.Get(server_.Url("/hello"), [&](const HttpResponse& r) {
        order.push_back(HttpResultName(r.result));
    });
    client_.Cancel(dropped);
    for (int frame = 0; frame < 500 && (client_.Pending() > 0 || !chained); ++frame) {
        client_.Poll();
        std::this_thread::sleep_for(10ms);
    }
    // The server answers one connection at a time, so the missing page waits behind the slow one.
    EXPECT_EQ(order, (std::vector<std::string>{"Cancelled", "Timeout", "404"}));
    EXPECT_TRUE(chained);
}

}  // namespace
}  // namespace ll
