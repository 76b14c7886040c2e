// Trigger helpers for animators.
#pragma once

#include <string>

class Animator;

namespace Vek {

class AnimatorExtensions {
  public:
    AnimatorExtensions() = delete;

    // Resets every trigger parameter of the animator's controller, in parameter order.
    static void ResetTriggers(Animator& animator);
    // ResetTriggers, then sets the named trigger: only that trigger is pending afterwards.
    static void ResetAndSetTrigger(Animator& animator, const std::string& trigger);
};

}  // namespace Vek
