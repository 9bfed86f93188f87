// What the region request costs the frames that run it, against a real server on 127.0.0.1: the
// frame that starts it, every frame that polls it while the server keeps silent, and a whole
// request life frame by frame (answer read, or an answer refused for its size). The counters give
// the worst single frame; none of it waits for the network.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/http_client.h"
#include "game/publisher/area_ad_mgr.h"
#include "tests/support/local_http_server.h"

namespace ll {
namespace {

using Clock = std::chrono::steady_clock;
using test::LocalHttpServer;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Frame samples in microseconds, summarised as counters: the median, the 99.9th percentile and the
// worst frame. On a shared machine the worst frame also holds the times the thread was put aside.
struct Samples {
    std::vector<double> us;
    Samples() { us.reserve(1 << 22); }
    void Add(double v) {
        if (us.size() < us.capacity()) us.push_back(v);
    }
    void Report(benchmark::State& state) {
        if (us.empty()) return;
        std::sort(us.begin(), us.end());
        auto at = [&](double q) { return us[std::min(us.size() - 1, static_cast<size_t>(q * (us.size() - 1)))]; };
        state.counters["p50_us"] = at(0.5);
        state.counters["p999_us"] = at(0.999);
        state.counters["worst_us"] = us.back();
    }
};

// The noise floor: the same measurement of a poll with nothing in flight.
void BM_IdlePollForComparison(benchmark::State& state) {
    HttpClient web;
    Samples samples;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        web.Poll();
        samples.Add(Micros(Clock::now() - t0));
    }
    samples.Report(state);
}
BENCHMARK(BM_IdlePollForComparison)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_RegionRequestPollWhileTheServerKeepsSilent(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    HttpClient web;
    LocalHttpServer server(std::chrono::seconds(120));
    server.Set("/getIp", {200, "", true});
    Prefs().SetString(AreaAdMgr::kEndpointSetting, server.Address());
    AreaAdMgr& area = AreaAdMgr::Ins();
    Samples samples;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!area.RequestPending()) {  // timed out: that frame starts the next one
            AreaAdMgr::ResetForTests();
            area.RequestAdress();
        }
        web.Poll();
        samples.Add(Micros(Clock::now() - t0));
    }
    samples.Report(state);
    AreaAdMgr::ResetForTests();
    Log::Clear();
}
BENCHMARK(BM_RegionRequestPollWhileTheServerKeepsSilent)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// One request from start to end, polled once a millisecond as a fast frame loop would.
void BM_RegionRequestWholeLife(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    HttpClient web;
    LocalHttpServer server(std::chrono::seconds(120));
    std::string body;
    if (state.range(0) == 0) {
        body = R"({"code":0,"data":{"country":"中国","province":"广东省","city":"深圳市","ip":"203.0.113.7","server_time":1712300000}})";
        server.Set("/getIp", {200, body});
    } else if (state.range(0) == 1) {
        // The largest answer still read: padding in an ignored field up to just under the cap.
        body = R"({"code":0,"pad":")" + std::string(AreaAdMgr::kMaxAnswerBytes - 200, 'p') +
               R"(","data":{"city":"深圳市"}})";
        server.Set("/getIp", {200, body});
    } else {
        server.Set("/getIp", {200, "", false, 4 << 20});  // refused past the cap
    }
    Prefs().SetString(AreaAdMgr::kEndpointSetting, server.Address());
    AreaAdMgr& area = AreaAdMgr::Ins();
    Samples samples;
    for (auto _ : state) {
        AreaAdMgr::ResetForTests();
        auto t0 = Clock::now();
        area.RequestAdress();
        web.Poll();
        samples.Add(Micros(Clock::now() - t0));
        while (area.RequestPending()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            t0 = Clock::now();
            web.Poll();
            samples.Add(Micros(Clock::now() - t0));
        }
    }
    state.counters["frames_per_request"] = static_cast<double>(samples.us.size()) / static_cast<double>(state.iterations());
    samples.Report(state);
    AreaAdMgr::ResetForTests();
    Log::Clear();
}
BENCHMARK(BM_RegionRequestWholeLife)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"answer"})->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The calendar is prepared once a run, at the title's start: the entries gathered and read.
void BM_CalendarPreparation(benchmark::State& state) {
    Log::SetQuiet(true);
    for (auto _ : state) {
        AreaAdMgr::ResetForTests();
        AreaAdMgr::Ins().RequestSpecialDay();
        benchmark::DoNotOptimize(AreaAdMgr::specialDayList.specialDays.data());
    }
    Log::Clear();
}
BENCHMARK(BM_CalendarPreparation)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ll
