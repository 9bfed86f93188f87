#pragma once
// The bridge to the host application: the game calls a public method of the host by name with
// string arguments, and the host calls back into the game by object and method name with one
// string value. Calls out never fail the game: errors are logged and ignored. Call-backs may
// arrive on the host's own thread; they are queued and delivered on the game's thread from
// Pump() (once per frame, before Update), so a handler never runs in the middle of a frame.
// Every bridge remembers its calls (method, arguments, real time) for tests and the state report.
// Three hosts: the desktop (no host: logs each kind of call once and never answers), a recording
// host for tests (answers as the test tells it), and the Android activity (through JNI).
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace ll {

class HostBridge : public EngineSystem {
public:
    using Handler = std::function<void(const std::string& value)>;
    struct CallRecord {
        std::string method;
        std::vector<std::string> args;
        double time = 0;  // the engine's real clock at the call, seconds
    };
    static constexpr size_t kMaxRecorded = 4096;

    // The bridge of this process (a desktop bridge unless one was installed).
    static HostBridge& Get();
    static void Install(std::unique_ptr<HostBridge> bridge);

    virtual const char* Name() const = 0;
    // False when nobody will ever call back (the desktop): the game then takes every question it
    // asks the host as answered with "no".
    virtual bool Answers() const { return true; }
    void Call(std::string_view method, std::initializer_list<std::string_view> args = {});
    void Call(std::string_view method, const std::vector<std::string>& args);

    // Names what the game answers to: Listen("EmailNum", "setEmail", ...).
    void Listen(const std::string& objectName, const std::string& method, Handler handler);
    void Unlisten(const std::string& objectName, const std::string& method);
    bool IsListening(std::string_view objectName, std::string_view method) const;
    // Called by the host side, from any thread.
    void Post(std::string objectName, std::string method, std::string value);
    // Delivers queued call-backs; one without a listener is logged and dropped.
    void Pump();

    void PreUpdate(Scene&) override { Pump(); }

    // Every call so far, oldest first (the last kMaxRecorded), and how many older ones were let go.
    const std::vector<CallRecord>& Calls() const { return calls_; }
    size_t DroppedCalls() const { return dropped_; }

protected:
    virtual void Invoke(std::string_view method, const std::vector<std::string>& args) = 0;

private:
    struct Listener {
        std::string objectName, method;
        Handler handler;
    };
    struct Message {
        std::string objectName, method, value;
    };
    std::vector<Listener> listeners_;
    std::mutex queueMutex_;
    std::vector<Message> queue_;
    std::vector<Message> delivering_;
    std::vector<CallRecord> calls_;
    size_t dropped_ = 0;
};

class DesktopHostBridge final : public HostBridge {
public:
    const char* Name() const override { return "desktop"; }
    bool Answers() const override { return false; }

protected:
    // Logs the first call of each kind. "GameExit" closes the game; "CleanPackageData" is refused:
    // here it would delete the player's saved game and settings.
    void Invoke(std::string_view method, const std::vector<std::string>& args) override;

private:
    std::vector<std::string> logged_;
};

// A host for tests: records like every bridge and lets the test play the host's part.
class RecordingHostBridge final : public HostBridge {
public:
    const char* Name() const override { return "recording"; }
    bool Answers() const override { return answers; }

    bool answers = true;
    // Runs on each call, after it is recorded (the test may Post call-backs from here).
    std::function<void(const CallRecord&)> onCall;

protected:
    void Invoke(std::string_view, const std::vector<std::string>&) override {
        if (onCall) onCall(Calls().back());
    }
};

}  // namespace ll
