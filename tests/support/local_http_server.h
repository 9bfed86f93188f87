#pragma once
// A small HTTP server on 127.0.0.1 inside the test process: each path answers as the test sets
// it (a status and a body, a redirect, a very long body, or no answer at all), one thread a
// connection, so a slow answer never holds up the next request. It
// never talks to anything but the loopback address, and stops on its own after a while, so a
// test that goes wrong cannot leave it running.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ll::test {

class LocalHttpServer {
public:
    struct Route {
        int status = 200;
        std::string body{};
        bool hang = false;            // read the request, then never answer
        size_t repeatBytes = 0;       // > 0: a body of this many bytes of 'x'
        bool announceLength = false;  // with repeatBytes: say the length up front (else no Content-Length)
        std::string location{};       // a redirect's target, sent as the Location header
    };

    explicit LocalHttpServer(std::chrono::seconds lifetime = std::chrono::seconds(20))
        : giveUp_(std::chrono::steady_clock::now() + lifetime) {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;  // any free port
        bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listen_, 16);
        socklen_t len = sizeof addr;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        accepter_ = std::thread([this] { Accept(); });
    }
    ~LocalHttpServer() {
        stop_ = true;
        accepter_.join();
        for (std::thread& t : workers_) t.join();
        close(listen_);
    }

    void Set(const std::string& path, Route route) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(route);
    }
    // The address without a trailing slash: "http://127.0.0.1:PORT".
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int Requests() const { return requests_; }

private:
    bool Stopping() const { return stop_ || std::chrono::steady_clock::now() > giveUp_; }

    void Accept() {
        while (!Stopping()) {
            pollfd p{listen_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            const int c = accept(listen_, nullptr, nullptr);
            if (c < 0) continue;
            // A client that stops reading a long body cannot hold a worker past a second a send.
            timeval t{1, 0};
            setsockopt(c, SOL_SOCKET, SO_SNDTIMEO, &t, sizeof t);
            workers_.emplace_back([this, c] {
                Serve(c);
                close(c);
            });
        }
    }

    std::string ReadPath(int c) {
        std::string request;
        char buf[1024];
        for (int i = 0; i < 200 && request.find("\r\n\r\n") == std::string::npos && request.size() < 8192; ++i) {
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
        ++requests_;
        Route route{404, "not here"};
        {
            std::lock_guard lock(mutex_);
            if (auto it = routes_.find(path); it != routes_.end()) route = it->second;
        }
        if (route.hang) {
            // Lets go when the client hangs up or the server stops.
            while (!Stopping()) {
                pollfd p{c, POLLIN, 0};
                char b;
                if (poll(&p, 1, 10) > 0 && recv(c, &b, 1, 0) <= 0) break;
            }
            return;
        }
        const std::string reason = route.status == 200 ? "OK" : route.status == 302 ? "Found" : "Error";
        if (route.repeatBytes > 0) {
            Send(c, "HTTP/1.1 200 OK\r\n" +
                        (route.announceLength ? "Content-Length: " + std::to_string(route.repeatBytes) + "\r\n" : "") +
                        "Connection: close\r\n\r\n");
            const std::string chunk(16384, 'x');
            for (size_t sent = 0; sent < route.repeatBytes && !Stopping(); sent += chunk.size()) {
                const size_t n = std::min(chunk.size(), route.repeatBytes - sent);
                if (send(c, chunk.data(), n, MSG_NOSIGNAL) <= 0) break;
            }
            return;
        }
        const std::string location = route.location.empty() ? "" : "Location: " + route.location + "\r\n";
        Send(c, "HTTP/1.1 " + std::to_string(route.status) + " " + reason + "\r\n" + location +
                    "Content-Type: application/json\r\nContent-Length: " + std::to_string(route.body.size()) +
                    "\r\nConnection: close\r\n\r\n" + route.body);
    }

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    const std::chrono::steady_clock::time_point giveUp_;
    std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::thread accepter_;
    std::vector<std::thread> workers_;  // touched by the accepting thread only, joined after it
};

}  // namespace ll::test
