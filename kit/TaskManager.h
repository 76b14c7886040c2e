// The runner of every tween task, and the state each task drives.
//
// A TaskState wraps one routine and steps it from a wrapper routine running on the scene object
// "TaskManager": each step of the wrapped routine is followed by a Tick with the task's own elapsed time,
// and the wait that step asked for is passed on to the engine unchanged. Stop, Abort and Pause are flags
// that the wrapper reads when it next resumes, so a wait already asked for runs out first.
#pragma once

#include <memory>

#include "kit/MulticastEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace Vek::Tween {

class TaskManager : public Component {
  public:
    class TaskState : public std::enable_shared_from_this<TaskState> {
      public:
        // Takes over the routine; an empty one makes a task that ends as soon as it is started.
        explicit TaskState(Routine c);
        ~TaskState();
        TaskState(const TaskState&) = delete;
        TaskState& operator=(const TaskState&) = delete;

        // Raised once when the wrapper ends, with true when it was stopped; not raised after Abort.
        Events::MulticastEvent<void(bool)> Finished;
        // Raised after each step of the wrapped routine with the elapsed time.
        Events::MulticastEvent<void(float)> Tick;

        // True from Start until the wrapper ends, fails or is stopped.
        bool Running() const { return running; }
        // True while the wrapped routine is held.
        bool Paused() const { return paused; }

        // Starts the wrapper on the runner; its first step runs now. A stopped state only reports its stop.
        void Start();
        // Ends the wrapper when it next resumes; Finished reports true.
        void Stop();
        // Ends the wrapper when it next resumes, without Finished.
        void Abort();
        // Holds the wrapped routine where it is.
        void Pause();
        // Lets the wrapped routine go on.
        void Unpause();

        // The wrapper routine (see the top of this file).
        Routine CallWrapper();

        // Whoever drives this state (the Task); kept alive while a wrapper runs, so a task nobody holds
        // still reports its end.
        std::weak_ptr<void> holder;

      private:
        // Runs one step of the wrapped routine on behalf of the wrapper with that scheduler state;
        // false when the routine has ended. A failure inside the step is rethrown.
        bool Advance(const std::shared_ptr<RoutineState>& wrapper);

        Routine::Handle coroutine;
        bool running = false;
        bool paused = false;
        bool stopped = false;
        bool abort = false;
    };

    // A new state over the routine, creating the runner if there is none.
    static std::shared_ptr<TaskState> CreateTask(Routine c);

    // The runner of all wrappers; a destroyed one counts as none.
    static inline Ref<TaskManager> singleton;

  private:
    // The live runner, made on demand as an ordinary object of the active scene.
    static TaskManager* Runner();
};

using TaskState = TaskManager::TaskState;

}  // namespace Vek::Tween
