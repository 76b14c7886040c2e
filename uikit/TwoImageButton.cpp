/*
 * Switches between two button objects and forwards their clicks to two separate events. Start
 * wires the buttons to the click methods, which set the animation trigger and then fire the
 * matching event. SetState alone changes which button is shown; a click does not.
 */
#include "uikit/TwoImageButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(TwoImageButton);
REGISTER_METHOD(TwoImageButton, OnClickActive);
REGISTER_METHOD(TwoImageButton, OnClickInactive);

void TwoImageButton::Start() {
    // The buttons may outlive this component; a click after its end does nothing.
    Ref<TwoImageButton> self = this;
    if (activeButton)
        activeButton->onClick.AddListener([self] {
            if (self) self->OnClickActive();
        });
    if (inactiveButton)
        inactiveButton->onClick.AddListener([self] {
            if (self) self->OnClickInactive();
        });
    // Capturing plain this differs from the listeners above because this event is the component's
    // own member, not the button's.
    onInactiveClick.AddListener([this] { GenericInactiveFeedback(); });
}

// Start does not apply buttonState, so the objects keep their own active flags until this is
// called. A missing button is skipped, and the state is still recorded.
void TwoImageButton::SetState(bool state) {
    if (activeButton) activeButton->gameObject()->SetActive(state);
    if (inactiveButton) inactiveButton->gameObject()->SetActive(!state);
    buttonState = state;
}

void TwoImageButton::OnClickActive() {
    // Both the flag and an animator are needed; without them the click still fires its event.
    if (active_hasAnimations && active_anim) active_anim->SetTrigger(clickedString);
    onActiveClick.Invoke();
}

void TwoImageButton::OnClickInactive() {
    if (inactive_hasAnimations && inactive_anim) inactive_anim->SetTrigger(clickedString);
    // Also runs GenericInactiveFeedback, which Start added as a listener.
    onInactiveClick.Invoke();
}

void TwoImageButton::GenericInactiveFeedback() {}

void TwoImageButton::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("activeButton", activeButton);
    v("activeButtonDisplay", activeButtonDisplay);
    v("active_hasAnimations", active_hasAnimations);
    v("active_anim", active_anim);
    v("inactiveButton", inactiveButton);
    v("inactiveButtonDisplay", inactiveButtonDisplay);
    v("inactive_hasAnimations", inactive_hasAnimations);
    v("inactive_anim", inactive_anim);
    v("clickedString", clickedString);
    v("onActiveClick", onActiveClick);
    v("onInactiveClick", onInactiveClick);
    v("buttonState", buttonState);
}
