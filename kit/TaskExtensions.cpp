/*
 * Swaps a held animation for its successor, asking the old one to stop first.
 */
#include "kit/TaskExtensions.h"

namespace Vek::Tween {

void TaskExtensions::ResetAndStart(std::shared_ptr<Task>& variable, std::shared_ptr<Task> newTask) {
    if (variable) variable->Stop();
    variable = std::move(newTask);
}

}  // namespace Vek::Tween
