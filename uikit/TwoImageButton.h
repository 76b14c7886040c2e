// A pair of buttons of which exactly one is shown: the active one (for instance affordable) or the
// inactive one. Each click plays an optional animation and fires the event of its variant.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"

class TwoImageButton : public Behaviour {
  public:
    // Shown in the active state.
    Ref<Button> activeButton;
    // Label of the active button; written by the owners of the button, not by it.
    Ref<Text> activeButtonDisplay;
    // Play active_anim on a click of the active button.
    bool active_hasAnimations = false;
    // Animator of the active button.
    Ref<Animator> active_anim;
    // Shown in the inactive state.
    Ref<Button> inactiveButton;
    // Label of the inactive button; written by the owners of the button, not by it.
    Ref<Text> inactiveButtonDisplay;
    // Play inactive_anim on a click of the inactive button.
    bool inactive_hasAnimations = false;
    // Animator of the inactive button.
    Ref<Animator> inactive_anim;
    // Trigger set on either animator on a click.
    std::string clickedString;
    // Fired by a click on the active button.
    UIEvent onActiveClick;
    // Fired by a click on the inactive button.
    UIEvent onInactiveClick;
    // The current state; true is active.
    bool buttonState = false;

    // Listens to both buttons' clicks, and gives the inactive clicks their (empty) default feedback.
    void Start() override;

    // Shows the active button exactly when state is true, the inactive one exactly when it is false.
    void SetState(bool state);
    // Click of the active button: its animation, then onActiveClick.
    void OnClickActive();
    // Click of the inactive button: its animation, then onInactiveClick.
    void OnClickInactive();
    // Default answer to an inactive click: nothing, a hook for the look of a refused click.
    void GenericInactiveFeedback();

    void Fields(FieldVisitor& v) override;
};
