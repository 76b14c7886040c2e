/*
 * Clears an animator's triggers by going through its parameters and skipping other types.
 */
#include "kit/AnimatorExtensions.h"

#include "platform/render/Animator.h"

namespace Vek {

void AnimatorExtensions::ResetTriggers(Animator& animator) {
    for (const AnimatorControllerParameter& p : animator.parameters())
        if (p.type == AnimatorControllerParameterType::Trigger) animator.ResetTrigger(p.name);
}

void AnimatorExtensions::ResetAndSetTrigger(Animator& animator, const std::string& trigger) {
    // Must come first, or the new trigger would be reset too.
    ResetTriggers(animator);
    animator.SetTrigger(trigger);
}

}  // namespace Vek
