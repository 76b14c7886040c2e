/*
 * Wraps a TaskManager state in a shared handle: commands such as Stop and Pause go down to the
 * state, and its events come back through Tick and TaskFinished to the public ones. Attach makes
 * that return path and must run for each new state. With autoStart, Create sends the deferred
 * Start to the shared runner.
 */
#include "kit/Task.h"

#include "kit/StaticCoroutine.h"
#include "kit/TimeManager.h"

namespace Vek::Tween {

std::shared_ptr<Task> Task::Create(Routine c, bool autoStart, float delay) {
    auto created = std::make_shared<Task>(Key{}, std::move(c));
    // Attach uses weak_from_this, which is empty until a shared_ptr owns the task, so the
    // constructors cannot call it.
    created->Attach(true);
    if (autoStart) StaticCoroutine::Start(created->Start(delay));
    return created;
}

std::shared_ptr<Task> Task::Create() {
    auto created = std::make_shared<Task>(Key{});
    created->Attach(false);
    return created;
}

Task::Task(Key, Routine c) : task(TaskManager::CreateTask(std::move(c))) {}

Task::Task(Key) : task(TaskManager::CreateTask(Routine())) {}

void Task::Attach(bool withTick) {
    // The state holds the task only weakly; a running wrapper locks it for as long as it runs.
    std::weak_ptr<Task> self = weak_from_this();
    task->holder = self;
    task->Finished.AddListener([self](bool manual) {
        if (auto t = self.lock()) t->TaskFinished(manual);
    });
    if (withTick) {
        task->Tick.AddListener([self](float time) {
            if (auto t = self.lock()) t->Tick(time);
        });
    }
}

Routine Task::Start(float delay) {
    // Holds the task through the wait if the caller has let go of it.
    const std::shared_ptr<Task> keep = shared_from_this();
    co_await TimeManager::WaitFixed(delay);
    task->Start();
}

void Task::Initialize(Routine c, bool stopPreviousTask, bool autoStart) {
    // A running old state keeps its listeners, so its stop is still reported through this task
    // after the new state is in place.
    if (stopPreviousTask && task) task->Stop();
    task = TaskManager::CreateTask(std::move(c));
    Attach(true);
    if (autoStart) task->Start();
}

void Task::Start() {
    task->Start();
}

void Task::Stop() {
    task->Stop();
}

void Task::Abort() {
    task->Abort();
}

void Task::Pause() {
    task->Pause();
}

void Task::Unpause() {
    task->Unpause();
}

void Task::Tick(float time) {
    OnTick.Invoke(time);
}

void Task::TaskFinished(bool manual) {
    OnComplete.Invoke();
    Finished.Invoke(manual);
}

}  // namespace Vek::Tween
