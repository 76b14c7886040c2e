// Awaitable delays: fire-and-forget coroutines not tied to any component.
//
//   Async MatchLater() { co_await Delay::Seconds(0.3); ... }
//
// An Async starts at once when called and runs up to its first wait. Delays measure scaled game time
// and resume their caller in the update phase of the frame in which they run out; they cannot be
// cancelled. An exception that escapes an Async nobody awaits is written to the error log; one that
// escapes an awaited Async reaches the awaiting caller.
#pragma once

#include <exception>
#include <memory>

#include "platform/core/CoroutineSupport.h"

struct AsyncState {
    bool done = false;
    bool observed = false;  // someone awaits the result, so a failure is theirs to handle
    std::exception_ptr error;
    coro::coroutine_handle<> continuation;
    ~AsyncState();
};

class Async {
public:
    struct promise_type {
        std::shared_ptr<AsyncState> state = std::make_shared<AsyncState>();
        Async get_return_object() { return Async(state); }
        coro::suspend_never initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(coro::coroutine_handle<promise_type> h) const noexcept;
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { state->error = std::current_exception(); }
    };

    explicit Async(std::shared_ptr<AsyncState> s) : state_(std::move(s)) {}
    bool IsDone() const { return state_->done; }

    bool await_ready() const noexcept { return state_->done; }
    void await_suspend(coro::coroutine_handle<> h) {
        state_->observed = true;
        state_->continuation = h;
    }
    void await_resume() const {
        state_->observed = true;
        if (state_->error) std::rethrow_exception(state_->error);
    }

private:
    std::shared_ptr<AsyncState> state_;
};

// A pause of scaled game time, started when it is made.
class Delay {
public:
    // Negative spans fail with ArgumentOutOfRangeError when awaited.
    explicit Delay(double seconds);
    static Delay Seconds(double s) { return Delay(s); }

    bool await_ready() const noexcept;
    void await_suspend(coro::coroutine_handle<> h) const;
    void await_resume() const;

private:
    double span_;
    double resumeAt_;
};

// Pending delays, advanced by the engine in its update phase.
class DelayScheduler {
public:
    static void AfterUpdate();
    static void Clear();
    static size_t PendingCount();
};
