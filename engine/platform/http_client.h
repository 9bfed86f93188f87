#pragma once
// HTTP GET on libcurl's multi interface, driven from the frame loop: Poll() (once per frame,
// the engine calls it before Update) moves every transfer on without blocking and runs the
// call-backs of those that ended. No threads. Each request has a timeout and a cap on the size
// of the answer; https checks the server's certificate and name, and only http and https are
// spoken (also after a redirect).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace ll {

enum class HttpResult {
    Ok,         // a 2xx answer
    HttpError,  // the server answered with another status (see status; the body is kept)
    Timeout,
    TooLarge,   // the answer passed maxBytes; body is empty
    Failed,     // no connection, bad certificate, refused address ...
    Cancelled,
};

const char* HttpResultName(HttpResult result);

struct HttpOptions {
    int timeoutMs = 10000;
    size_t maxBytes = 1 << 20;
    int maxRedirects = 3;
};

struct HttpResponse {
    HttpResult result = HttpResult::Failed;
    long status = 0;   // HTTP status code, 0 when none came
    std::string body;
    std::string error; // why, for the log
};

class HttpClient final : public EngineSystem {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    using RequestId = uint64_t;

    HttpClient();
    ~HttpClient() override;
    // The client of this process that the frame loop polls (the last one made and still alive),
    // or nullptr when there is none (tests without the network).
    static HttpClient* Current();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET; the call-back runs from a later Poll(). An address that is not http(s) is
    // refused at once: logged, and the call-back gets Failed on the next Poll().
    RequestId Get(const std::string& url, Callback done, HttpOptions options = {});
    // The call-back runs with Cancelled on the next Poll().
    void Cancel(RequestId id);
    // Moves transfers on and delivers finished ones; returns at once when nothing is pending.
    void Poll();
    size_t Pending() const { return requests_.size(); }

    void PreUpdate(Scene&) override { Poll(); }

    struct Request;  // one transfer in flight (defined in the source file)

private:
    void Finish(Request& request, HttpResponse response);
    void* multi_ = nullptr;  // CURLM*
    std::vector<Request*> requests_;
    std::vector<std::pair<Callback, HttpResponse>> finished_;
    RequestId nextId_ = 1;
    HttpClient* previous_ = nullptr;
};

}  // namespace ll
