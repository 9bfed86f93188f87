// The IP-location request against a real server on 127.0.0.1: each listed city sets the flag,
// another city does not, and a missing page, a server that never answers, an answer that is too
// large and answers that are not the expected JSON are logged as the error line and leave the
// flag false. With no address set nothing is sent at all.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/http_client.h"
#include "game/publisher/area_ad_mgr.h"
#include "tests/support/local_http_server.h"

namespace ll {
namespace {

using namespace std::chrono_literals;
using test::LocalHttpServer;

// The city is spliced into the JSON text unescaped, so it must not hold a quote or a backslash. It
// sits at data.city, and the failure table below breaks that shape one way at a time.
std::string CityAnswer(const std::string& city) {
    return R"({"code":0,"data":{"country":"中国","province":"某省","city":")" + city +
           R"(","ip":"203.0.113.7","server_time":1712300000}})";
}

class AreaRequestTest : public ::testing::Test {
protected:
    // The manager behind Ins() outlives a single test, so it is reset on both sides. The members
    // are built before this body runs and destroyed after the destructor's body, so both resets
    // happen while the engine and the client exist.
    AreaRequestTest() { AreaAdMgr::ResetForTests(); }
    ~AreaRequestTest() override { AreaAdMgr::ResetForTests(); }

    // Starts the request and polls as the frame loop would, until it ends (bounded).
    void RunRequest() {
        AreaAdMgr& area = AreaAdMgr::Ins();
        area.RequestAdress();
        // Poll moves the request on. With 1000 frames of at least 10 ms each, a request that hangs
        // is given up after roughly 10 s, and one that has already ended skips the loop.
        for (int frame = 0; frame < 1000 && area.RequestPending(); ++frame) {
            web_.Poll();
            if (area.RequestPending()) std::this_thread::sleep_for(10ms);
        }
        // A failed ASSERT leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_FALSE(area.RequestPending()) << "the request never ended";
    }

    Engine engine_;
    HttpClient web_;
    LocalHttpServer server_;
};

TEST_F(AreaRequestTest, EachListedCityIsFoundAndAnyOtherIsNot) {
    // The whole name has to match: "深圳市" is listed, while "深圳" without its last character is not.
    const struct {
        const char* city;
        bool listed;
    } cases[] = {{"深圳市", true}, {"成都市", true}, {"南京市", true}, {"北京市", false}, {"深圳", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.city);
        // A finished request is not sent again in the same run, so without this reset the second
        // city would never be asked for.
        AreaAdMgr::ResetForTests();
        server_.Set("/getIp", {200, CityAnswer(c.city)});
        // The address ends in a slash here and has none in the other tests, yet both must reach
        // /getIp.
        Prefs().SetString(AreaAdMgr::kEndpointSetting, server_.Address() + "/");
        LogCapture log;
        RunRequest();
        EXPECT_EQ(AreaAdMgr::Ins().是禁区, c.listed);
        EXPECT_FALSE(log.Contains("Failed to get city address"));
        bool cityLogged = false;
        // The line must be the city alone at Info level; a longer line that contains it does not
        // count.
        for (const LogLine& l : log.Lines()) cityLogged |= l.level == LogLevel::Info && l.text == c.city;
        EXPECT_TRUE(cityLogged) << "the city is written to the log";
    }
}

TEST_F(AreaRequestTest, FailedAndUnreadableAnswersAreLoggedAndLeaveTheFlagFalse) {
    // The bodies with a listed city would set the flag if the status or the shape were ignored.
    // The oversized answer is 1 << 20 = 1048576 bytes, 16 times the 64 KiB limit.
    const struct {
        const char* name;
        LocalHttpServer::Route route;
        const char* why;  // in the error line
    } cases[] = {
        {"missing page", {404, "{}"}, "HttpError (status 404)"},
        {"server error with a city", {500, CityAnswer("深圳市")}, "status 500"},
        {"no answer within the timeout", {200, "", true}, "Timeout"},
        {"answer past 64 KiB", {200, "", false, 1 << 20}, "TooLarge"},
        {"broken JSON", {200, R"({"code":0,"data":{"city":"深圳市")"}, "not JSON"},
        {"not an object", {200, R"(["深圳市"])"}, "not a JSON object"},
        {"no data", {200, R"({"code":0,"city":"深圳市"})"}, "no \"data\" object"},
        {"city of another kind", {200, R"({"code":0,"data":{"city":518000}})"}, "no city"},
        {"empty body", {200, ""}, "not JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AreaAdMgr::ResetForTests();
        AreaAdMgr::Ins().是禁区 = true;  // a failure must not leave a stale answer standing
        server_.Set("/getIp", c.route);
        Prefs().SetString(AreaAdMgr::kEndpointSetting, server_.Address());
        LogCapture log;
        const auto started = std::chrono::steady_clock::now();
        RunRequest();
        EXPECT_FALSE(AreaAdMgr::Ins().是禁区);
        bool errorLine = false;
        // Level, prefix and reason must all be met by one line, so a reason logged elsewhere does
        // not pass.
        for (const LogLine& l : log.Lines())
            errorLine |= l.level == LogLevel::Error && l.text.starts_with("Failed to get city address: ") &&
                         l.text.find(c.why) != std::string::npos;
        EXPECT_TRUE(errorLine) << "expected the error line with \"" << c.why << "\"";
        EXPECT_LT(std::chrono::steady_clock::now() - started, 10s) << "the timeout holds";
    }
}

TEST_F(AreaRequestTest, WithNoAddressNothingIsSentAndOneLineSaysSo) {
    LogCapture log;
    AreaAdMgr& area = AreaAdMgr::Ins();
    area.RequestAdress();
    area.RequestAdress();
    EXPECT_TRUE(area.禁区判断);
    EXPECT_FALSE(area.RequestPending());
    // Nothing polls the client in this test, so zero means no request was queued, not that one has
    // finished.
    EXPECT_EQ(web_.Pending(), 0u);
    size_t lines = 0;
    for (const LogLine& l : log.Lines()) lines += l.text.find("IP location: no address is set") != std::string::npos;
    EXPECT_EQ(lines, 1u);
    EXPECT_EQ(server_.Requests(), 0);
}

TEST_F(AreaRequestTest, TheRequestGoesOutOnceARunToThePathOfTheService) {
    server_.Set("/getIp", {200, CityAnswer("成都市")});
    Prefs().SetString(AreaAdMgr::kEndpointSetting, server_.Address());
    RunRequest();
    EXPECT_TRUE(AreaAdMgr::Ins().是禁区);
    // Neither a repeated request nor CreateInstance may send again once the answer is in: the
    // server's count stays at 1.
    AreaAdMgr::Ins().RequestAdress();
    AreaAdMgr::Ins().CreateInstance();
    EXPECT_FALSE(AreaAdMgr::Ins().RequestPending());
    EXPECT_EQ(web_.Pending(), 0u);
    EXPECT_EQ(server_.Requests(), 1);
}

TEST_F(AreaRequestTest, AnAddressThatIsNotAWebAddressIsRefusedWithTheErrorLine) {
    // An address that is set but has the wrong scheme ends in the same error line as a failed
    // request, unlike an unset one, which gets its own message.
    Prefs().SetString(AreaAdMgr::kEndpointSetting, "file:///etc");
    LogCapture log;
    RunRequest();
    EXPECT_FALSE(AreaAdMgr::Ins().是禁区);
    EXPECT_TRUE(log.Contains("Failed to get city address: Failed: not a web address"));
}

}  // namespace
}  // namespace ll
