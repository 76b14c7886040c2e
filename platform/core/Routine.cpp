/*
 * Steps coroutines from the frame loop and keeps them in a single list of shared states. Start
 * puts a routine on that list and runs its first step at once; each co_await then records in the
 * state what the routine waits for. AfterFixedStep and AfterUpdate resume those whose wait is
 * over, and a routine that ends, fails or is stopped passes through Finish, which frees its frame
 * and resumes its waiters.
 */
#include "platform/core/Routine.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
std::vector<std::shared_ptr<RoutineState>>& Active() {
    static std::vector<std::shared_ptr<RoutineState>> active;
    return active;
}

// Declared ahead because the two call each other: a finished step leads to Finish, which resumes
// the waiters.
void Finish(const std::shared_ptr<RoutineState>& s);

// Runs one step; reports an escaped exception on the error log as the engine does for callbacks.
void Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->done) return;
    // Cleared before the step so that the next co_await inside it sets the new wait.
    s->wait = RoutineWait::None;
    s->running = true;
    s->handle.resume();
    s->running = false;
    // The state keeps an untyped handle; the typed one is rebuilt from the same address to reach
    // the promise.
    auto h = Routine::Handle::from_address(s->handle.address());
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& e) {
            Debug::LogError(e.what());
        } catch (...) {
            Debug::LogError("Unknown exception in a routine.");
        }
        h.promise().error = nullptr;
        // A failed routine ends like a finished one: its waiters are resumed and don't see the
        // exception.
        Finish(s);
        return;
    }
    // Covers a routine that stopped itself during the step as well as one that ran to its end.
    if (s->done || h.done()) Finish(s);
}

void Finish(const std::shared_ptr<RoutineState>& s) {
    s->done = true;
    s->Destroy();
    auto& a = Active();
    a.erase(std::remove(a.begin(), a.end(), s), a.end());
    // Moved to a local list so that code run by a resumed waiter can't change what is being
    // iterated.
    auto waiters = std::move(s->waiters);
    s->waiters.clear();
    for (auto& w : waiters) Resume(w);
}

bool OwnerAlive(const RoutineState& s) { return !s.ownerLife || s.ownerLife->alive; }

// Walks a copy because a step may start or finish routines, which changes the active list. The
// done flag is tested per entry, since an earlier step in the pass may have stopped a later
// routine.
template <class Ready>
void ResumeWhere(Ready ready) {
    // The routines as they stood when the pass began, in a list kept between passes so that a frame
    // allocates nothing; a pass started from inside one (none is expected) takes a list of its own.
    static std::vector<std::shared_ptr<RoutineState>> kept;
    static bool keptInUse = false;
    std::vector<std::shared_ptr<RoutineState>> own;
    const bool outer = !keptInUse;
    auto& snapshot = outer ? kept : own;
    keptInUse = true;
    snapshot.assign(Active().begin(), Active().end());
    for (auto& s : snapshot) {
        if (s->done || s->running) continue;
        if (!OwnerAlive(*s)) {
            // The owner is gone, so the routine ends without another step, though its waiters
            // still run on.
            Finish(s);
            continue;
        }
        if (ready(*s)) Resume(s);
    }
    snapshot.clear();
    if (outer) keptInUse = false;
}

std::shared_ptr<RoutineState>& StateOf(Routine::Handle h) { return h.promise().state; }
}  // namespace

void RoutineState::Destroy() {
    // A frame must not be destroyed while it executes, so Resume clears running before it calls
    // Finish. Destroying the frame also drops the promise's reference to this state; the caller's
    // own reference keeps it valid for the next line.
    if (handle && !running) {
        handle.destroy();
        handle = nullptr;
    }
}

bool Coroutine::IsDone() const { return !state_ || state_->done; }

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    // Non-null only for a routine never handed over, as Release empties the handle.
    if (handle_) handle_.destroy();
}

bool Routine::await_suspend(Handle awaiting) {
    auto& parent = StateOf(awaiting);
    Coroutine child = RoutineScheduler::Start(std::move(*this), parent->owner);
    // The child may end within its first step; returning false then continues the parent without
    // suspending it.
    if (child.IsDone()) return false;
    // Neither scheduler pass matches Other, so the parent continues only through the child's
    // Finish.
    parent->wait = RoutineWait::Other;
    child.State()->waiters.push_back(parent);
    return true;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    s->wait = RoutineWait::NextFrame;
    s->sinceFrame = Time::frameCount;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    s->wait = RoutineWait::Seconds;
    s->sinceFrame = Time::frameCount;
    // At time 3.0 a wait of 0.5 gives 3.5: a frame at 3.49 passes it over, one at 3.52 resumes it.
    s->resumeAt = Time::time + seconds;
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const { StateOf(h)->wait = RoutineWait::FixedStep; }

void CoroutineAwaiter::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    s->wait = RoutineWait::Other;
    // The target has a state here, because await_ready already let empty and finished handles
    // through.
    target.State()->waiters.push_back(s);
}

Coroutine RoutineScheduler::Start(Routine routine, Component* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return Coroutine();
    auto s = std::make_shared<RoutineState>();
    s->handle = h;
    s->owner = owner;
    if (owner) s->ownerLife = owner->Life();
    h.promise().state = s;
    // Listed before the first step, so that Finish can remove a routine that ends in it.
    Active().push_back(s);
    Resume(s);
    return Coroutine(s);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->done) return;
    state->done = true;
    if (!state->running) Finish(state);
    // A routine stopping itself is finished when its current step returns (see Resume).
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    // A copy, since Stop erases from the active list. A null owner matches the routines started
    // without one.
    auto snapshot = Active();
    for (auto& s : snapshot)
        if (s->owner == owner) Stop(s);
}

void RoutineScheduler::AfterFixedStep() {
    ResumeWhere([](const RoutineState& s) { return s.wait == RoutineWait::FixedStep; });
}

void RoutineScheduler::AfterUpdate() {
    ResumeWhere([](const RoutineState& s) {
        // A wait begun in frame 10 is skipped by that frame's pass and can end in frame 11 at the
        // earliest.
        if (s.sinceFrame >= Time::frameCount) return false;
        if (s.wait == RoutineWait::NextFrame) return true;
        return s.wait == RoutineWait::Seconds && Time::time >= s.resumeAt;
    });
}

void RoutineScheduler::Clear() {
    auto snapshot = std::move(Active());
    Active().clear();
    for (auto& s : snapshot) {
        s->done = true;
        // Dropped first so that no waiter is resumed during the teardown.
        s->waiters.clear();
        s->Destroy();
    }
}

size_t RoutineScheduler::ActiveCount() { return Active().size(); }
