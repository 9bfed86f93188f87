/*
 * Carries calls from the game to its host and messages from the host back to the game. Call
 * records each request in a bounded list and hands it to the installed bridge's Invoke; the
 * desktop bridge mostly just logs it. Post queues a message under a lock, and Pump later runs the
 * matching listener on its own caller's thread. Only the queue is locked, so listeners and
 * recorded calls belong to a single thread.
 */
#include "engine/platform/host_bridge.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace ll {

namespace {
// A function-local static is built on first use, so the order in which other statics start up does
// not matter.
std::unique_ptr<HostBridge>& Slot() {
    static std::unique_ptr<HostBridge> bridge;
    return bridge;
}
}  // namespace

HostBridge& HostBridge::Get() {
    auto& bridge = Slot();
    if (!bridge) bridge = std::make_unique<DesktopHostBridge>();
    return *bridge;
}

// The replaced bridge is destroyed, so a reference from an earlier Get must not be kept across
// this. After installing null, the next Get creates a desktop bridge.
void HostBridge::Install(std::unique_ptr<HostBridge> bridge) { Slot() = std::move(bridge); }

void HostBridge::Call(std::string_view method, std::initializer_list<std::string_view> args) {
    std::vector<std::string> list;
    list.reserve(args.size());
    for (std::string_view a : args) list.emplace_back(a);
    Call(method, list);
}

void HostBridge::Call(std::string_view method, const std::vector<std::string>& args) {
    if (method.empty()) {
        Log::Warning("Host bridge: a call without a method name was ignored");
        return;
    }
    // When the list is full the oldest call makes room, and dropped_ counts how many were lost
    // that way.
    if (calls_.size() >= kMaxRecorded) {
        calls_.erase(calls_.begin());
        ++dropped_;
    }
    // Recorded before Invoke, so even a call that closes the game is on the list. The time is 0
    // when no engine exists.
    calls_.push_back({std::string(method), args, Engine::Exists() ? Engine::Current().clock.RealClock() : 0.0});
    Invoke(method, args);
}

void HostBridge::Listen(const std::string& objectName, const std::string& method, Handler handler) {
    // Removing the old entry first keeps at most one listener per object and method; a second
    // Listen replaces the first.
    Unlisten(objectName, method);
    listeners_.push_back({objectName, method, std::move(handler)});
}

void HostBridge::Unlisten(const std::string& objectName, const std::string& method) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.objectName == objectName && l.method == method; });
}

bool HostBridge::IsListening(std::string_view objectName, std::string_view method) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const Listener& l) { return l.objectName == objectName && l.method == method; });
}

void HostBridge::Post(std::string objectName, std::string method, std::string value) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back({std::move(objectName), std::move(method), std::move(value)});
}

void HostBridge::Pump() {
    {
        // The lock covers only the swap, so a handler may Post without deadlock, and its message
        // waits for the next Pump. A handler must not call Pump itself, as that could swap the
        // list being walked here.
        std::lock_guard lock(queueMutex_);
        if (queue_.empty()) return;
        delivering_.swap(queue_);
    }
    for (const Message& m : delivering_) {
        // Looked up per message: a handler may listen or unlisten others.
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) {
            return l.objectName == m.objectName && l.method == m.method;
        });
        if (it == listeners_.end()) {
            // The message is dropped, not kept for a listener that registers later.
            Log::Warning("Host bridge: no listener for " + m.objectName + "." + m.method);
            continue;
        }
        Handler handler = it->handler;  // a copy: the handler may unlisten itself
        handler(m.value);
    }
    delivering_.clear();
}

void DesktopHostBridge::Invoke(std::string_view method, const std::vector<std::string>& args) {
    std::string line = "Host call: " + std::string(method) + "(";
    for (size_t i = 0; i < args.size(); ++i) line += (i ? ", \"" : "\"") + args[i] + "\"";
    line += ")";
    if (method == "CleanPackageData") {
        Log::Warning(line + " refused: there is no host here, and it would delete the saved game and settings");
        return;
    }
    if (method == "GameExit") {
        Log::Info(line + ": the game closes");
        if (Engine::Exists()) Engine::Current().app.Quit();
        return;
    }
    // Logs each method once, with the arguments of its first call. The two methods handled above
    // return earlier and are logged every time.
    if (std::find(logged_.begin(), logged_.end(), method) != logged_.end()) return;
    logged_.emplace_back(method);
    Log::Info(line + " (no host here; further calls of " + std::string(method) + " are not logged)");
}

}  // namespace ll
