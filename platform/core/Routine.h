// Routines: C++20 coroutines stepped by the engine, owned by the component that started them.
//
//   Routine Blink(...) { co_await WaitForSeconds{0.5f}; ...; co_await NextFrame{}; }
//   Coroutine handle = component->StartCoroutine(Blink(...));
//
// Waits: NextFrame (resumed after the next frame's Update), WaitForSeconds (scaled time, resumed in the
// first frame in which that much has passed), WaitForFixedUpdate (after the next fixed step), a
// Coroutine handle (resumed as soon as that routine ends or is stopped) and another Routine (started on
// the same owner, then awaited).
#pragma once

#include <exception>
#include <memory>
#include <vector>

#include "platform/core/CoroutineSupport.h"
#include "platform/core/Object.h"

class Component;
class Routine;
struct RoutineState;

// Handle to a started routine.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    // True once the routine ended, was stopped, or never started; an empty handle counts as done.
    bool IsDone() const;
    bool operator==(const Coroutine& o) const { return state_ == o.state_; }
    explicit operator bool() const { return state_ != nullptr; }
    const std::shared_ptr<RoutineState>& State() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

enum class RoutineWait { None, NextFrame, Seconds, FixedStep, Other };

struct RoutineState {
    coro::coroutine_handle<> handle;
    Component* owner = nullptr;
    std::shared_ptr<ObjectLife> ownerLife;
    RoutineWait wait = RoutineWait::None;
    double resumeAt = 0;   // scaled time, for Seconds
    int sinceFrame = 0;    // frame in which the wait began
    bool done = false;
    bool running = false;  // inside a resume
    std::vector<std::shared_ptr<RoutineState>> waiters;  // routines waiting for this one to end
    void Destroy();
    ~RoutineState() { Destroy(); }
};

class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::exception_ptr error;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    // co_await on another routine starts it on the same owner and waits for its end.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Awaiting a handle waits until that routine has ended.
struct CoroutineAwaiter {
    Coroutine target;
    bool await_ready() const noexcept { return target.IsDone(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline CoroutineAwaiter operator co_await(Coroutine c) { return {std::move(c)}; }

// Steps every routine; driven by the engine's frame loop.
class RoutineScheduler {
public:
    // Starts on an owner (which may be null for the engine's own use) and runs the first step now.
    static Coroutine Start(Routine routine, Component* owner);
    static void Stop(const std::shared_ptr<RoutineState>& state);
    static void StopAllOf(const Component* owner);
    // Resumes routines waiting for a fixed step.
    static void AfterFixedStep();
    // Resumes routines waiting for the next frame or for seconds.
    static void AfterUpdate();
    static void Clear();
    static size_t ActiveCount();
};
