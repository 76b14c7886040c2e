// Restarting an animation held in a variable.
#pragma once

#include <memory>

#include "kit/Task.h"

namespace Vek::Tween {

class TaskExtensions {
  public:
    TaskExtensions() = delete;

    // Stops the task the variable holds, if any, and stores newTask there. newTask is not started here:
    // the tweens start themselves.
    static void ResetAndStart(std::shared_ptr<Task>& variable, std::shared_ptr<Task> newTask);
};

}  // namespace Vek::Tween
