// The HTTP client against a tiny server on 127.0.0.1 that lives inside the test: an answer, a
// missing page, a server that never answers and answers that are too large each end with the
// right result, and nothing waits forever (the server gives up on its own after a while).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/http_client.h"
#include "tests/support/local_http_server.h"

namespace ll {
namespace {

using namespace std::chrono_literals;
using test::LocalHttpServer;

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
    // The pages every case here asks for; any other path is missing (404 "not here").
    void SetUp() override {
        server_.Set("/hello", {.body = "hello there"});
        server_.Set("/moved", {.status = 302, .location = "/hello"});
        server_.Set("/to-file", {.status = 302, .location = "file:///etc/passwd"});
        server_.Set("/slow", {.hang = true});
        server_.Set("/big", {.repeatBytes = 2000000, .announceLength = true});
        server_.Set("/big-unsized", {.repeatBytes = 2000000});
    }
    std::string Url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + server_.Address().substr(4) + path;
    }
    LocalHttpServer server_;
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
        const HttpResponse r = Fetch(Url(c.path), {c.timeoutMs, c.maxBytes, 0});
        EXPECT_EQ(r.result, c.result) << c.path << ": " << HttpResultName(r.result) << " " << r.error;
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.body, c.body) << c.path;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.result == HttpResult::Ok ? 0u : 1u) << c.path;
    }
    EXPECT_EQ(client_.Pending(), 0u);
}

TEST_F(HttpClientTest, OnlyWebAddressesAreFetchedAndHttpsNeverFallsBackToPlainText) {
    LogCapture log;
    const HttpResponse moved = Fetch(Url("/moved"), {3000, 1024, 3});
    EXPECT_EQ(moved.result, HttpResult::Ok);
    EXPECT_EQ(moved.body, "hello there");
    EXPECT_EQ(Fetch(Url("/to-file"), {3000, 1024, 3}).result, HttpResult::Failed) << "a redirect leaves the web";
    EXPECT_EQ(Fetch(Url("/moved"), {3000, 1024, 0}).result, HttpResult::HttpError) << "redirects switched off";
    EXPECT_EQ(Fetch("file:///etc/passwd").result, HttpResult::Failed);
    EXPECT_EQ(Fetch("ftp://127.0.0.1/").result, HttpResult::Failed);
    EXPECT_EQ(Fetch("http://127.0.0.1/a b").result, HttpResult::Failed);
    // The test server speaks no TLS: the handshake fails instead of reading the page.
    EXPECT_EQ(Fetch(Url("/hello", "https"), {3000, 1024, 0}).result, HttpResult::Failed);
}

TEST_F(HttpClientTest, RequestsRunSideBySideAndACallBackMayStartTheNext) {
    std::vector<std::string> order;
    bool chained = false;
    client_.Get(Url("/slow"), [&](const HttpResponse& r) { order.push_back(HttpResultName(r.result)); },
                {500, 1024, 0});
    client_.Get(Url("/missing"), [&](const HttpResponse& r) {
        order.push_back(std::to_string(r.status));
        client_.Get(Url("/missing"), [&](const HttpResponse&) { chained = true; });
    });
    const HttpClient::RequestId dropped = client_.Get(Url("/hello"), [&](const HttpResponse& r) {
        order.push_back(HttpResultName(r.result));
    });
    client_.Cancel(dropped);
    for (int frame = 0; frame < 500 && (client_.Pending() > 0 || !chained); ++frame) {
        client_.Poll();
        std::this_thread::sleep_for(10ms);
    }
    // The missing page is answered while the slow one still waits for its timeout.
    EXPECT_EQ(order, (std::vector<std::string>{"Cancelled", "404", "Timeout"}));
    EXPECT_TRUE(chained);
}

}  // namespace
}  // namespace ll
