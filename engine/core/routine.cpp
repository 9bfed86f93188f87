/*
 * Runs coroutine chains one step at a time. Start() puts a routine in a RoutineEntry and runs it
 * to its first wait; each wait type records in that entry what it is waiting for, and Tick()
 * resumes the leaf of each entry whose condition holds. A child awaited by another routine shares
 * the entry and takes over as leaf until it ends. Ended and stopped entries stay in the list until
 * Sweep(), so a routine can be stopped in the middle of a tick.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace ll {
namespace {

constexpr double kWaitEpsilon = 1e-5;  // frame times summed in floating point drift a little

// Needs promise().entry to be set, which Start() does for the top routine and
// Routine::await_suspend() for a child.
RoutineEntry& EntryOf(Routine::Handle h) { return *h.promise().entry; }

}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    RoutineEntry* e = parent.promise().entry;
    h_.promise().entry = e;
    h_.promise().continuation = parent;
    e->leaf = h_;
    e->wait = WaitKind::Child;
    return h_;  // run the child now
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    RoutineEntry* e = p.entry;
    if (p.continuation) {
        e->leaf = p.continuation;
        e->wait = WaitKind::None;
        return p.continuation;  // the awaiting routine goes on in the same frame
    }
    // The frame stays suspended here, and Sweep() destroys it later through top.
    e->done = true;
    RoutineScheduler::Detach(*e);
    return std::noop_coroutine();
}

// The exception ends only the routine that threw: final_suspend() still runs, so a routine
// awaiting it goes on as if it had returned.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Error(std::string("A routine failed: ") + ex.what());
    } catch (...) {
        Log::Error("A routine failed with an unknown error");
    }
}

void WaitGame::await_suspend(Routine::Handle h) const {
    RoutineEntry& e = EntryOf(h);
    e.wait = WaitKind::Game;
    e.waitStart = Time().GameClock();
    e.waitSeconds = seconds;
    // Ready() wants a later frame than this one, so even a wait of 0 seconds gives up the rest of
    // the frame.
    e.waitFrame = Time().FrameCount();
}

void WaitReal::await_suspend(Routine::Handle h) const {
    RoutineEntry& e = EntryOf(h);
    e.wait = WaitKind::Real;
    e.waitStart = Time().RealClock();
    e.waitSeconds = seconds;
    e.waitFrame = Time().FrameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineEntry& e = EntryOf(h);
    e.wait = WaitKind::Frame;
    e.waitFrame = Time().FrameCount();
}

void WaitUntil::await_suspend(Routine::Handle h) {
    RoutineEntry& e = EntryOf(h);
    e.wait = WaitKind::Until;
    e.until = std::move(condition);
    e.waitFrame = Time().FrameCount();
}

bool WaitFor::await_ready() const {
    Scene* s = Scenes().Active();
    // Ids are counted per scheduler, so the handle is looked up in the active scene's; with no
    // scene there is nothing to wait for.
    return !s || !s->Routines().IsRunning(handle);
}

void WaitFor::await_suspend(Routine::Handle h) const {
    RoutineEntry& e = EntryOf(h);
    e.wait = WaitKind::Handle;
    e.waitHandle = handle.id;
    e.waitFrame = Time().FrameCount();
}

void RoutineScheduler::Detach(RoutineEntry& e) {
    if (e.owner) {
        e.owner->liveRoutines_--;
        e.owner = nullptr;
    }
}

// Ends an entry: a suspended chain is destroyed now; one that is running is destroyed by the
// sweep once it has suspended.
void RoutineScheduler::Kill(RoutineEntry& e) {
    e.stopped = true;
    Detach(e);
    if (!e.running && e.top) {
        auto top = e.top;
        // The handles are cleared first so that no later Kill() or Sweep() can destroy the chain
        // twice.
        e.top = {};
        e.leaf = {};
        top.destroy();
    }
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
    entries_.clear();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto entry = std::make_unique<RoutineEntry>();
    RoutineEntry* e = entry.get();
    e->id = nextId_++;
    e->owner = owner;
    e->scheduler = this;
    e->top = h;
    e->leaf = h;
    h.promise().entry = e;
    // Counting and listing come before Resume(), since the routine may end, or be stopped through
    // its owner, during its first run.
    if (owner) owner->liveRoutines_++;
    entries_.push_back(std::move(entry));
    Resume(*e);
    return RoutineHandle{e->id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& e : entries_)
        if (e->id == handle.id && !e->done && !e->stopped) {
            Kill(*e);
            needsSweep_ = true;
            break;
        }
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    // The count spares an owner without routines a walk through the whole list.
    if (!owner || owner->liveRoutines_ == 0) return;
    for (auto& e : entries_)
        if (e->owner == owner && !e->done && !e->stopped) {
            Kill(*e);
            needsSweep_ = true;
        }
}

void RoutineScheduler::StopAll() {
    for (auto& e : entries_)
        if (!e->done && !e->stopped) Kill(*e);
    needsSweep_ = true;
    if (!ticking_) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    for (auto& e : entries_)
        if (e->id == handle.id) return !e->done && !e->stopped;
    return false;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& e : entries_) n += !e->done && !e->stopped;
    return n;
}

// A WaitGame(1.5) begun at clock 10 is ready from 11.49999 on, in a later frame. The Handle case
// has no frame test, so a waiter listed after the routine it awaits can go on in the same tick.
bool RoutineScheduler::Ready(RoutineEntry& e, const Now& now) const {
    switch (e.wait) {
        case WaitKind::None: return true;
        case WaitKind::Game: return now.frame > e.waitFrame && now.game - e.waitStart + kWaitEpsilon >= e.waitSeconds;
        case WaitKind::Real: return now.frame > e.waitFrame && now.real - e.waitStart + kWaitEpsilon >= e.waitSeconds;
        case WaitKind::Frame: return now.frame > e.waitFrame;
        case WaitKind::Child: return false;
        case WaitKind::Until: return now.frame > e.waitFrame && e.until && e.until();
        case WaitKind::Handle: return !IsRunning(RoutineHandle{e.waitHandle});
    }
    return false;
}

void RoutineScheduler::Resume(RoutineEntry& e) {
    e.running = true;
    // The old wait is cleared before resuming because the routine writes its next one into the
    // same entry while it runs.
    e.wait = WaitKind::None;
    e.until = nullptr;
    e.leaf.resume();
    e.running = false;
    if (e.done || e.stopped) needsSweep_ = true;
    if (e.stopped && e.top) Kill(e);  // stopped while it ran: destroy now that it has suspended
}

void RoutineScheduler::Tick() {
    ticking_ = true;
    const Clock& clock = Time();
    const Now now{clock.FrameCount(), clock.GameClock(), clock.RealClock()};
    // Routines started during this pass wait at least until the next frame, so the bound is fixed.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        // Entries are held by pointer, so this reference survives the list growing when a routine
        // starts another.
        RoutineEntry& e = *entries_[i];
        if (e.done || e.stopped || e.running) continue;
        if (Ready(e, now)) Resume(e);
    }
    ticking_ = false;
    Sweep();
}

void RoutineScheduler::Sweep() {
    // Erasing during a tick would shift the entries Tick() is indexing; it sweeps by itself once
    // its pass is over.
    if (!needsSweep_ || ticking_) return;
    bool anyRunning = false;
    for (auto& e : entries_) {
        if (e->running) {
            anyRunning = true;
            continue;
        }
        if ((e->done || e->stopped) && e->top) {
            auto top = e->top;
            e->top = {};
            e->leaf = {};
            Detach(*e);
            top.destroy();
        }
    }
    std::erase_if(entries_, [](const std::unique_ptr<RoutineEntry>& e) {
        return !e->running && (e->done || e->stopped) && !e->top;
    });
    // A running entry was passed over, so the next sweep has to look again.
    needsSweep_ = anyRunning;
}

}  // namespace ll
