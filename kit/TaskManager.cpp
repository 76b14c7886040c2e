#include "kit/TaskManager.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT_NAMED(Vek::Tween::TaskManager, "Vek.Tween.TaskManager");

namespace Vek::Tween {

namespace {

// Hands the running routine its own scheduler state without suspending it.
struct OwnState {
    std::shared_ptr<RoutineState>* out;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const {
        *out = h.promise().state;
        return false;
    }
    void await_resume() const noexcept {}
};

// Suspends with whatever wait the wrapped routine's step left in the scheduler state.
struct PassThrough {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle) const noexcept {}
    void await_resume() const noexcept {}
};

}  // namespace

TaskManager::TaskState::TaskState(Routine c) : coroutine(c.Release()) {}

TaskManager::TaskState::~TaskState() {
    if (coroutine) coroutine.destroy();
}

void TaskManager::TaskState::Start() {
    // A task stopped before it started (a stop during its deferred start) stays stopped: the wrapper
    // reports the stop without advancing the routine.
    running = !stopped;
    if (TaskManager* runner = Runner()) runner->StartCoroutine(CallWrapper());
}

void TaskManager::TaskState::Stop() {
    stopped = true;
    running = false;
}

void TaskManager::TaskState::Abort() {
    stopped = true;
    abort = true;
    running = false;
}

void TaskManager::TaskState::Pause() {
    paused = true;
}

void TaskManager::TaskState::Unpause() {
    paused = false;
}

bool TaskManager::TaskState::Advance(const std::shared_ptr<RoutineState>& wrapper) {
    // The wrapped routine's waits are written into the wrapper's state, so the engine resumes the
    // wrapper exactly when the wrapped routine asked to be resumed.
    auto& promise = coroutine.promise();
    promise.state = wrapper;
    coroutine.resume();
    promise.state.reset();
    if (promise.error) {
        std::exception_ptr error = promise.error;
        promise.error = nullptr;
        std::rethrow_exception(error);
    }
    return !coroutine.done();
}

Routine TaskManager::TaskState::CallWrapper() {
    const std::shared_ptr<TaskState> self = shared_from_this();
    const std::shared_ptr<void> keep = holder.lock();
    float t = 0.0f;
    while (running) {
        if (paused) {
            co_await NextFrame{};
            continue;
        }
        if (coroutine && !coroutine.done()) {
            std::shared_ptr<RoutineState> own;
            co_await OwnState{&own};
            bool more = false;
            try {
                more = Advance(own);
            } catch (...) {
                // The engine logs the failure and ends the wrapper; the task has ended, silently.
                running = false;
                throw;
            }
            own.reset();
            if (more) {
                t += Time::deltaTime;
                Tick.Invoke(t);
                co_await PassThrough{};
                continue;
            }
        }
        running = false;
    }
    if (!abort) Finished.Invoke(stopped);
}

std::shared_ptr<TaskManager::TaskState> TaskManager::CreateTask(Routine c) {
    Runner();
    return std::make_shared<TaskState>(std::move(c));
}

TaskManager* TaskManager::Runner() {
    if (!singleton) {
        GameObject* host = GameObject::Create("TaskManager");
        singleton = host->AddComponent<TaskManager>();
    }
    return singleton.TryGet();
}

}  // namespace Vek::Tween
