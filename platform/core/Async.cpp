/*
 * Resumes coroutines that wait on game time and hands the end of an Async to whoever awaits it.
 * Awaiting a Delay puts the coroutine's handle in one shared list, which AfterUpdate scans for due
 * entries. The AsyncState is shared so that it can outlive the coroutine frame and carry the
 * error.
 */
#include "platform/core/Async.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
struct Pending {
    double resumeAt;
    long order;
    coro::coroutine_handle<> handle;
};
std::vector<Pending>& PendingDelays() {
    static std::vector<Pending> pending;
    return pending;
}
long nextOrder = 0;

void LogError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
    } catch (...) {
        Debug::LogError("Unknown exception in an async task.");
    }
}
}  // namespace

AsyncState::~AsyncState() {
    // The last holder is gone, so nobody can pick the error up any more.
    if (error && !observed) LogError(error);
}

void Async::promise_type::FinalAwaiter::await_suspend(coro::coroutine_handle<promise_type> h) const noexcept {
    // The state is copied out of the promise because destroy() frees the promise with the frame; h
    // must not be touched after that.
    auto state = h.promise().state;
    state->done = true;
    auto next = state->continuation;
    h.destroy();
    if (next) next.resume();
}

// Rounded to whole milliseconds, so 0.0004 s becomes 0 and does not wait.
Delay::Delay(double seconds) : span_(std::round(seconds * 1000.0) / 1000.0), resumeAt_(Time::time + span_) {}

// A negative span counts as ready, so await_resume throws without suspending first.
bool Delay::await_ready() const noexcept { return span_ <= 0 || Time::time >= resumeAt_; }

void Delay::await_suspend(coro::coroutine_handle<> h) const {
    PendingDelays().push_back({resumeAt_, nextOrder++, h});
}

void Delay::await_resume() const {
    if (span_ < 0)
        throw ArgumentOutOfRangeError("Specified argument was out of the range of valid values. (Parameter 'delay')");
}

void DelayScheduler::AfterUpdate() {
    auto& pending = PendingDelays();
    // The list of due delays keeps its room between frames; a resumed task that steps frames again
    // finds the spare empty and builds its own.
    static std::vector<Pending> spare;
    std::vector<Pending> due = std::move(spare);
    due.clear();
    // Due entries leave the list before any is resumed, since a resumed coroutine may add new
    // delays to it.
    for (auto it = pending.begin(); it != pending.end();) {
        if (Time::time >= it->resumeAt) {
            due.push_back(*it);
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    // Earliest due time first, then the order of awaiting.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.resumeAt != b.resumeAt ? a.resumeAt < b.resumeAt : a.order < b.order;
    });
    for (auto& p : due) p.handle.resume();
    due.clear();
    spare = std::move(due);
}

void DelayScheduler::Clear() {
    auto pending = std::move(PendingDelays());
    PendingDelays().clear();
    for (auto& p : pending) p.handle.destroy();
}

size_t DelayScheduler::PendingCount() { return PendingDelays().size(); }
