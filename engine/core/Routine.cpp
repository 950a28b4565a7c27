/*
 * Runs coroutines that belong to a Behaviour. Start takes over the coroutine handle, runs the
 * first step at once and keeps an Entry in a static State. An await notes in the promise what it
 * waits for; ResumeFrame, ResumeEndOfFrame and ResumeFixedStep later go through the entries and
 * resume those whose wait is over. Finish destroys the coroutine but leaves its Entry marked dead
 * until Compact can remove it with no pass or Start in progress. State has no locking, so all
 * calls must come from one thread.
 */
#include "engine/core/Routine.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Entry {
    uint64_t id;
    Routine::Handle handle;
    Behaviour* owner;
    bool alive = true;
    bool running = false;
    bool stopRequested = false;
};

struct State {
    // Held by pointer so that an Entry& stays valid when a routine starts another and the vector
    // grows.
    std::vector<std::unique_ptr<Entry>> entries;
    std::unordered_map<uint64_t, Entry*> byId;
    std::unordered_map<uint64_t, uint64_t> waiterOf;  // awaited id -> waiting id
    // Starts at 1, leaving 0 to mean "no waiter" in Resume. Ids aren't reused, so a stale one
    // finds nothing.
    uint64_t nextId = 1;
    // Above 0 while a loop or Start is using entries; Compact then does nothing.
    int phaseDepth = 0;
    size_t dead = 0;
};

State& S() {
    static State state;
    return state;
}

Entry* FindEntry(uint64_t id) {
    auto& s = S();
    auto it = s.byId.find(id);
    return it == s.byId.end() ? nullptr : it->second;
}

// The owner must still exist, since its name and its routine count are used here. The error is
// read before destroy, which frees the promise along with the coroutine.
void Finish(Entry& e) {
    auto& s = S();
    e.alive = false;
    auto& promise = e.handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            Log::Error("Exception in a routine of " + e.owner->name() + ": " + ex.what());
        } catch (...) {
            Log::Error("Unknown exception in a routine of " + e.owner->name());
        }
    }
    e.handle.destroy();
    e.handle = {};
    s.byId.erase(e.id);
    s.waiterOf.erase(e.id);
    RoutineScheduler::NoteFinished(e.owner);
    ++s.dead;
}

void Compact() {
    auto& s = S();
    if (s.phaseDepth > 0 || s.dead == 0) return;
    std::erase_if(s.entries, [](const std::unique_ptr<Entry>& e) { return !e->alive; });
    s.dead = 0;
}

void Resume(Entry& e) {
    // While this is set, Stop and StopAll only leave a request, because a coroutine can't be
    // destroyed in the middle of a step. The request is carried out below, once the step has
    // suspended.
    e.running = true;
    e.handle.resume();
    e.running = false;
    if (!e.stopRequested && !e.handle.done()) return;
    const bool ended = !e.stopRequested;
    auto& s = S();
    auto w = s.waiterOf.find(e.id);
    // Read before Finish, which erases the link.
    const uint64_t waiterId = w == s.waiterOf.end() ? 0 : w->second;
    Finish(e);
    // A routine awaiting this one goes on in the same frame, as if the
    // child's last step had returned into it.
    Entry* waiter = waiterId ? FindEntry(waiterId) : nullptr;
    // After a stop the waiter isn't resumed here; Due lets it go on in a later frame, when it
    // finds the awaited id gone.
    if (ended && waiter && !waiter->running && waiter->handle.promise().wait == RoutineWait::Routine) Resume(*waiter);
}

bool Due(const Routine::promise_type& p) {
    // A wait begun in frame 10 is first looked at in frame 11, so even Seconds of 0 takes one
    // frame.
    if (Time::frameCount() <= p.frame) return false;
    switch (p.wait) {
        case RoutineWait::NextFrame: return true;
        case RoutineWait::Seconds: return Time::timeAsDouble() >= p.until;
        case RoutineWait::RealSeconds: return static_cast<double>(Time::realtimeSinceStartup()) >= p.until;
        // Until ends on true, While on false: with invert set, a predicate returning true gives
        // true != true, so the wait goes on.
        case RoutineWait::Until: return p.predicate() != p.invert;
        case RoutineWait::Routine: return FindEntry(p.awaited) == nullptr;
        // EndOfFrame and FixedStep have passes of their own.
        default: return false;
    }
}

template <class Pred>
void ResumeWhere(Pred&& due) {
    auto& s = S();
    ++s.phaseDepth;
    // Fixed up front: routines started during the pass are added behind count and have already had
    // their first step in Start.
    const size_t count = s.entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *s.entries[i];
        if (!e.alive || e.running) continue;
        bool ready = false;
        try {
            ready = due(e.handle.promise());
        } catch (const std::exception& ex) {
            Log::Error("Exception in a routine condition of " + e.owner->name() + ": " + ex.what());
            // A condition that throws ends its routine, without stopping the pass for the others.
            Finish(e);
            continue;
        }
        if (ready) Resume(e);
    }
    --s.phaseDepth;
    Compact();
}

Routine::promise_type::Awaiter Wait(Routine::promise_type& p, RoutineWait kind) {
    p.wait = kind;
    p.frame = Time::frameCount();
    return {&p, false};
}

}  // namespace

using P = Routine::promise_type;

P::Awaiter P::await_transform(Seconds s) {
    auto a = Wait(*this, RoutineWait::Seconds);
    // The deadline is set when the await begins: at time 12.0 with 0.5 seconds it is 12.5, and the
    // first later frame at or past that resumes the routine.
    until = Time::timeAsDouble() + static_cast<double>(s.seconds);
    return a;
}
P::Awaiter P::await_transform(RealSeconds s) {
    auto a = Wait(*this, RoutineWait::RealSeconds);
    until = static_cast<double>(Time::realtimeSinceStartup()) + static_cast<double>(s.seconds);
    return a;
}
P::Awaiter P::await_transform(NextFrame) { return Wait(*this, RoutineWait::NextFrame); }
P::Awaiter P::await_transform(EndOfFrame) { return Wait(*this, RoutineWait::EndOfFrame); }
P::Awaiter P::await_transform(FixedStep) { return Wait(*this, RoutineWait::FixedStep); }
P::Awaiter P::await_transform(Until u) {
    auto a = Wait(*this, RoutineWait::Until);
    predicate = std::move(u.predicate);
    invert = false;
    return a;
}
P::Awaiter P::await_transform(While w) {
    auto a = Wait(*this, RoutineWait::Until);
    predicate = std::move(w.predicate);
    invert = true;
    return a;
}
P::Awaiter P::await_transform(Routine child) {
    // The child gets the same owner, so StopAll ends both, and its first step runs here, before
    // the parent suspends.
    RoutineHandle h = RoutineScheduler::Start(owner, std::move(child));
    return await_transform(h);
}
P::Awaiter P::await_transform(RoutineHandle running) {
    // The routine may have ended already, for example a child that finished in its first step. No
    // waiter is recorded then, as nothing would be left to wake it.
    if (!RoutineScheduler::IsRunning(running)) {
        wait = RoutineWait::None;
        return {this, true};
    }
    auto a = Wait(*this, RoutineWait::Routine);
    awaited = running.id;
    // One waiter is kept per routine. A second one replaces the first, which then goes on through
    // Due in a later frame.
    RoutineScheduler::NoteAwaited(running.id, id);
    return a;
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    // From here on the handle is owned by this code, so the refusal below has to destroy it.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '" +
                   (owner && owner->gameObject() ? owner->name() : std::string("?")) + "' is inactive!");
        h.destroy();
        return {};
    }
    auto& s = S();
    h.promise().owner = owner;
    h.promise().id = s.nextId;
    auto entry = std::make_unique<Entry>(Entry{s.nextId++, h, owner});
    Entry* e = entry.get();
    s.entries.push_back(std::move(entry));
    s.byId[e->id] = e;
    NoteStarted(owner);
    // Copied because the first step may finish the routine, and Compact would then free *e. The
    // returned handle can thus name a routine that is already over.
    const uint64_t id = e->id;
    ++s.phaseDepth;
    Resume(*e);
    --s.phaseDepth;
    Compact();
    return {id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* e = FindEntry(handle.id);
    if (!e) return;
    if (e->running) {
        e->stopRequested = true;  // it ends when it next suspends
        return;
    }
    Finish(*e);
    Compact();
}

// The count gives a quick way out for owners without routines. The raised depth keeps indexes
// steady if destroying a coroutine calls back into Stop.
void RoutineScheduler::StopAll(Behaviour* owner) {
    if (!owner || owner->routineCount_ == 0) return;
    auto& s = S();
    ++s.phaseDepth;
    for (size_t i = 0; i < s.entries.size(); ++i) {
        Entry& e = *s.entries[i];
        if (!e.alive || e.owner != owner) continue;
        if (e.running) e.stopRequested = true;
        else Finish(e);
    }
    --s.phaseDepth;
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) {
    Entry* e = FindEntry(handle.id);
    // A routine asked to stop counts as ended at once, even while its last step is still running.
    return e && !e->stopRequested;
}

// Dead entries awaiting Compact aren't counted, as Finish has taken them out of byId.
size_t RoutineScheduler::RunningCount() { return S().byId.size(); }

void RoutineScheduler::ResumeFrame() { ResumeWhere(Due); }

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeWhere([](const Routine::promise_type& p) { return p.wait == RoutineWait::EndOfFrame; });
}

void RoutineScheduler::ResumeFixedStep() {
    ResumeWhere([](const Routine::promise_type& p) { return p.wait == RoutineWait::FixedStep; });
}

// Must not be called from inside a routine or a pass, since it frees entries they are using.
// nextId is kept, so handles from before can't match routines started later.
void RoutineScheduler::Clear() {
    auto& s = S();
    for (auto& e : s.entries) {
        if (!e->alive) continue;
        e->handle.destroy();
        if (e->owner) e->owner->routineCount_ = 0;
    }
    s.entries.clear();
    s.byId.clear();
    s.waiterOf.clear();
    s.dead = 0;
}

void RoutineScheduler::NoteStarted(Behaviour* owner) { ++owner->routineCount_; }
void RoutineScheduler::NoteFinished(Behaviour* owner) { --owner->routineCount_; }
void RoutineScheduler::NoteAwaited(uint64_t awaited, uint64_t waiter) { S().waiterOf[awaited] = waiter; }

}  // namespace engine
