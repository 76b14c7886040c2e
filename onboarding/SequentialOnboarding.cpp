/*
 * Moves through a sequence of objects as swipes arrive from the InputController. SetShown ignores
 * empty slots and indexes outside the list, so Activate can step without checks of its own.
 */
#include "onboarding/SequentialOnboarding.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(SequentialOnboarding);

void SequentialOnboarding::Start() {
    SetShown(value, true);
    if (Vek::InputController* input = Vek::InputController::Instance.TryGet()) {
        const Ref<SequentialOnboarding> self(this);
        input->onSwipe.AddListener([self](Vek::SwipeDirection direction) {
            if (self) self->Activate(direction);
        });
    }
}

void SequentialOnboarding::Activate(Vek::SwipeDirection /*direction*/) {
    SetShown(value, false);
    // With three objects, the third swipe hides index 2 and moves value to 3, where nothing is
    // shown.
    ++value;
    SetShown(value, true);
}

void SequentialOnboarding::SetShown(int32_t index, bool shown) {
    if (index < 0 || index >= static_cast<int32_t>(sequence.size())) return;
    if (const Ref<GameObject>& item = sequence[static_cast<size_t>(index)]) item->SetActive(shown);
}

void SequentialOnboarding::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("sequence", sequence);
    v("value", value);
}
