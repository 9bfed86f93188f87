/*
 * Runs HTTP GETs side by side on one libcurl multi handle, without threads. Get() builds a
 * Request, which owns its curl handle and the buffers curl writes into, and puts it in requests_;
 * nothing moves until Poll() drives the transfers. Poll() turns each ended or cancelled transfer
 * into an HttpResponse, and Finish() destroys the Request and queues the call-back in finished_.
 * Call-backs run at the end of Poll(), so user code never runs while requests_ is being walked or
 * curl is working.
 */
#include "engine/platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/core/log.h"

namespace ll {

struct HttpClient::Request {
    RequestId id = 0;
    CURL* easy = nullptr;
    Callback done;
    HttpOptions options;
    std::string body;
    // Set by WriteBody, so that Poll() can tell the size cap from any other write error.
    bool tooLarge = false;
    // Only a mark: Poll() does the removal, so Cancel() leaves requests_ unchanged.
    bool cancelled = false;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<HttpClient::Request*>(user);
    const size_t bytes = size * count;
    // The cap is checked before the piece is stored, so body never grows past maxBytes; an answer
    // of exactly maxBytes passes. With a cap of 1048576 and 1048000 bytes held, a piece of 1000
    // would make 1049000 and ends the transfer.
    if (r->body.size() + bytes > r->options.maxBytes) {
        r->tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    r->body.append(data, bytes);
    return bytes;
}

bool IsHttpAddress(const std::string& url) {
    auto starts = [&](const char* p) {
        const size_t n = std::char_traits<char>::length(p);
        return url.size() > n && std::equal(p, p + n, url.begin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    // Refuses spaces and control characters anywhere in the address. The unsigned cast matters:
    // where char is signed, bytes of 0x80 and above would count as negative and be refused too.
    const bool control = std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x21; });
    return !control && (starts("http://") || starts("https://"));
}

void GlobalInit() {
    // The static makes curl's global set-up run once per process, however many clients are made.
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)done;
}

}  // namespace

const char* HttpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::Ok: return "Ok";
        case HttpResult::HttpError: return "HttpError";
        case HttpResult::Timeout: return "Timeout";
        case HttpResult::TooLarge: return "TooLarge";
        case HttpResult::Failed: return "Failed";
        case HttpResult::Cancelled: return "Cancelled";
    }
    // Reached only by a value outside the enum.
    return "Failed";
}

namespace {
HttpClient* gCurrentClient = nullptr;
}

HttpClient* HttpClient::Current() { return gCurrentClient; }

HttpClient::HttpClient() : previous_(gCurrentClient) {
    GlobalInit();
    multi_ = curl_multi_init();
    gCurrentClient = this;
}

HttpClient::~HttpClient() {
    if (gCurrentClient == this) gCurrentClient = previous_;
    // Requests still in flight are dropped without running their call-backs. Each easy handle
    // leaves the multi handle before it is cleaned up, and the multi handle goes last, as libcurl
    // requires.
    for (Request* r : requests_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), r->easy);
        curl_easy_cleanup(r->easy);
        delete r;
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient::RequestId HttpClient::Get(const std::string& url, Callback done, HttpOptions options) {
    const RequestId id = nextId_++;
    if (!IsHttpAddress(url)) {
        Log::Warning("HTTP: refused a request to an address that is not http or https");
        // Even a refusal goes through finished_, so a call-back never runs inside Get() and the
        // caller has the id first.
        finished_.push_back({std::move(done), HttpResponse{HttpResult::Failed, 0, {}, "not a web address"}});
        return id;
    }
    auto* r = new Request();
    r->id = id;
    r->done = std::move(done);
    r->options = options;
    r->easy = curl_easy_init();
    CURL* e = r->easy;
    // curl copies the address, so the caller's string need not outlive this call.
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With maxRedirects at 0 a 302 is not followed and ends as HttpError with status 302; passing
    // a limit above 0 is a curl error and ends as Failed.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, options.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, options.maxRedirects)));
    // At least 1 ms, because curl reads 0 as "no limit" here and as its own long default for the
    // connect timeout.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1, options.timeoutMs)));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(1, options.timeoutMs)));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Lets curl give up early when the server announces a size over the cap; WriteBody holds the
    // cap when no size is announced.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
    // The body, error and private pointers all lead into the Request, so it must stay at one
    // address and outlive the easy handle. That is why requests_ holds pointers and not the
    // objects themselves.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, r);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r->error);
    curl_easy_setopt(e, CURLOPT_PRIVATE, r);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "lowlight/0.1");
    curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
    requests_.push_back(r);
    return id;
}

void HttpClient::Cancel(RequestId id) {
    for (Request* r : requests_)
        if (r->id == id) r->cancelled = true;
}

// Takes the handle out of the multi handle before cleaning it up, and moves the call-back out
// before the delete. The reference r is dead when this returns.
void HttpClient::Finish(Request& r, HttpResponse response) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), r.easy);
    curl_easy_cleanup(r.easy);
    finished_.push_back({std::move(r.done), std::move(response)});
    requests_.erase(std::find(requests_.begin(), requests_.end(), &r));
    delete &r;
}

void HttpClient::Poll() {
    if (requests_.empty() && finished_.empty()) return;
    CURLM* multi = static_cast<CURLM*>(multi_);
    // Walks backwards because Finish() erases from requests_: only entries already visited shift.
    for (size_t i = requests_.size(); i-- > 0;)
        if (requests_[i]->cancelled) Finish(*requests_[i], {HttpResult::Cancelled, 0, {}, "cancelled"});
    if (!requests_.empty()) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Request* r = nullptr;
            // Finds the Request again through the pointer Get() stored with CURLOPT_PRIVATE.
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &r);
            HttpResponse response;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &response.status);
            const CURLcode code = msg->data.result;
            // Tested first, because a stop by WriteBody reaches here as a plain write error and
            // would otherwise be reported as Failed.
            if (r->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                response.result = HttpResult::TooLarge;
                response.error = "answer larger than " + std::to_string(r->options.maxBytes) + " bytes";
            } else if (code == CURLE_OPERATION_TIMEDOUT) {
                response.result = HttpResult::Timeout;
                response.error = r->error;
            } else if (code != CURLE_OK) {
                response.result = HttpResult::Failed;
                response.error = r->error[0] ? r->error : curl_easy_strerror(code);
            } else {
                response.result = response.status >= 200 && response.status < 300 ? HttpResult::Ok : HttpResult::HttpError;
                response.body = std::move(r->body);
            }
            if (response.result != HttpResult::Ok)
                Log::Warning(std::string("HTTP: request ended with ") + HttpResultName(response.result) +
                             (response.status ? " (status " + std::to_string(response.status) + ")" : "") +
                             (response.error.empty() ? "" : ": " + response.error));
            // Cleans up the handle that msg belongs to, so msg must not be read after this.
            Finish(*r, std::move(response));
        }
    }
    // Call-backs run last, outside the transfer loop, so they may start new requests.
    if (finished_.empty()) return;
    // The list is moved out first: a call-back may call Get() with a refused address, which
    // appends to finished_ and would upset a loop running over it. Such an entry waits for the
    // next Poll().
    auto done = std::move(finished_);
    finished_.clear();
    for (auto& [callback, response] : done)
        if (callback) callback(response);
}

}  // namespace ll
