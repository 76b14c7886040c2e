// A pausable, stoppable, observable routine: the handle every tween returns.
//
//   std::shared_ptr<Task> task = Animate::Move(tr, target, 0.5f, Easing::Type::CubicOut, Mode::Time, {});
//   task->OnComplete.AddListener([] { ... });
//
// A task started by itself keeps itself alive until its routine has ended, so callers may subscribe and
// let go of it. When it ends or is stopped it raises OnComplete, then Finished with true for a stop and
// false for a natural end; an aborted task raises nothing.
#pragma once

#include <memory>

#include "kit/Listener.h"
#include "kit/MulticastEvent.h"
#include "kit/TaskManager.h"
#include "platform/core/Routine.h"

namespace Vek::Tween {

class Task : public std::enable_shared_from_this<Task> {
    struct Key {};

  public:
    // Listener of Finished: true when the task was stopped.
    using FinishedHandler = Events::Listener<void(bool)>;

    // A task over routine c; with autoStart it starts itself after delay seconds of fixed steps (at once
    // for 0), through the shared runner.
    static std::shared_ptr<Task> Create(Routine c, bool autoStart = true, float delay = 0.0f);
    // A task with no routine, to be given one with Initialize; started as it is, it ends at once.
    static std::shared_ptr<Task> Create();

    Task(Key, Routine c);
    explicit Task(Key);
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // Raised after OnComplete, with true when the task was stopped.
    Events::MulticastEvent<void(bool)> Finished;
    // Raised when the task ends or is stopped.
    Events::MulticastEvent<void()> OnComplete;
    // Raised after each step of the routine with the task's elapsed time.
    Events::MulticastEvent<void(float)> OnTick;

    // The state this task drives.
    std::shared_ptr<TaskManager::TaskState> task;

    // True from the start until the routine has ended or the task was stopped.
    bool Running() const { return task && task->Running(); }
    // True while the routine is held.
    bool Paused() const { return task && task->Paused(); }

    // The deferred start: waits delay seconds of fixed steps, then starts the state.
    [[nodiscard]] Routine Start(float delay);
    // Replaces the routine: stops the current state when asked, drives a new one over c and, with
    // autoStart, starts it at once.
    void Initialize(Routine c, bool stopPreviousTask, bool autoStart);
    // Starts the state now.
    void Start();
    // Ends the task when its routine next resumes (or, before it started, when its deferred start fires);
    // OnComplete and Finished(true) follow.
    void Stop();
    // Ends the task as Stop does, silently.
    void Abort();
    // Holds the routine where it is.
    void Pause();
    // Lets the routine go on.
    void Unpause();

    // Forwards a step of the state: raises OnTick.
    void Tick(float time);
    // Forwards the end of the state: raises OnComplete, then Finished.
    void TaskFinished(bool manual);

  private:
    // Points the state's events at this task and lets a running wrapper keep the task alive.
    void Attach(bool withTick);
};

}  // namespace Vek::Tween
