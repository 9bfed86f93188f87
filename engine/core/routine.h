#pragma once
// Routines: resumable sequences written as C++20 coroutines. Every wait names its clock:
//   co_await WaitGame(1.5);   // seconds of game time (stops while the time scale is 0)
//   co_await WaitReal(0.1);   // seconds of real time
//   co_await NextFrame();
//   co_await OtherRoutine();  // runs it to its end, then goes on in the same frame
// A routine runs up to its first wait as soon as it is started, belongs to a component and dies
// with it (destroyed, or its object deactivated). Never capture references in a lambda coroutine.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ll {

class Component;
class RoutineScheduler;
struct RoutineEntry;

enum class WaitKind : uint8_t { None, Game, Real, Frame, Child, Until, Handle };

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineEntry* entry = nullptr;          // the scheduler record of the chain it runs in
        std::coroutine_handle<> continuation;   // the routine awaiting this one, if any

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(h_); }
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

// Identifies a started routine; stale handles are harmless.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct WaitGame {
    double seconds;
    explicit WaitGame(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitReal {
    double seconds;
    explicit WaitReal(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Checked once per frame (in the routine step) until it returns true.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Waits for a routine started elsewhere to end (or be stopped).
struct WaitFor {
    RoutineHandle handle;
    explicit WaitFor(RoutineHandle h) : handle(h) {}
    bool await_ready() const;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct RoutineEntry {
    uint64_t id = 0;
    Component* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    std::coroutine_handle<> top;   // owns the chain
    std::coroutine_handle<> leaf;  // the innermost routine, the one waiting
    WaitKind wait = WaitKind::None;
    double waitStart = 0;
    double waitSeconds = 0;
    uint64_t waitFrame = 0;
    uint64_t waitHandle = 0;
    std::function<bool()> until;
    bool running = false;
    bool done = false;
    bool stopped = false;
};

// Owns and resumes the routines of one scene.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait; an invalid or already finished routine gives no handle.
    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(RoutineHandle handle);
    void StopOwnedBy(const Component* owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    // Called once per frame: resumes every routine whose wait has ended.
    void Tick();

private:
    friend struct Routine::promise_type;
    static void Detach(RoutineEntry& e);
    static void Kill(RoutineEntry& e);
    void Sweep();
    struct Now {
        uint64_t frame;
        double game, real;
    };
    bool Ready(RoutineEntry& e, const Now& now) const;
    void Resume(RoutineEntry& e);

    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    uint64_t nextId_ = 1;
    bool ticking_ = false;
    bool needsSweep_ = false;
};

}  // namespace ll
