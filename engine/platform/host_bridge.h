#pragma once
// The bridge to the host application: the game calls a public method of the host by name with
// string arguments, and the host calls back into the game by object and method name with one
// string value. Calls out never fail the game: errors are logged and ignored. Call-backs may
// arrive on the host's own thread; they are queued and delivered on the game's thread from
// Pump() (once per frame, before Update), so a handler never runs in the middle of a frame.
// On the desktop there is no host: each call is logged and remembered.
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

    // The bridge of this process (a desktop bridge unless one was installed).
    static HostBridge& Get();
    static void Install(std::unique_ptr<HostBridge> bridge);

    virtual const char* Name() const = 0;
    void Call(std::string_view method, std::initializer_list<std::string_view> args = {});
    void Call(std::string_view method, const std::vector<std::string>& args);

    // Names what the game answers to: Listen("EmailNum", "setEmail", ...).
    void Listen(const std::string& objectName, const std::string& method, Handler handler);
    void Unlisten(const std::string& objectName, const std::string& method);
    // Called by the host side, from any thread.
    void Post(std::string objectName, std::string method, std::string value);
    // Delivers queued call-backs; one without a listener is logged and dropped.
    void Pump();

    void PreUpdate(Scene&) override { Pump(); }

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
};

class DesktopHostBridge final : public HostBridge {
public:
    struct CallRecord {
        std::string method;
        std::vector<std::string> args;
    };
    const char* Name() const override { return "desktop"; }
    // Every call so far, oldest first (at most the last 256), for tests and the state report.
    const std::vector<CallRecord>& Calls() const { return calls_; }

protected:
    void Invoke(std::string_view method, const std::vector<std::string>& args) override;

private:
    std::vector<CallRecord> calls_;
};

}  // namespace ll
