/*
 * Turns each band selection into one step through a list of objects. Start subscribes to the
 * scene's GameEventsProvider and does nothing when there is none.
 */
#include "onboarding/ObjectEnableAfterTouchingElastic.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "puzzle/GameEventsProvider.h"

REGISTER_COMPONENT(ObjectEnableAfterTouchingElastic);

void ObjectEnableAfterTouchingElastic::Start() {
    if (GameEventsProvider* events = GameEventsProvider::Instance.TryGet()) {
        // The listener can outlive this component, so it holds a Ref and tests it before each
        // call.
        const Ref<ObjectEnableAfterTouchingElastic> self(this);
        events->OnElasticSelected.AddListener([self](Elastic* elastic) {
            if (self) self->EnableNewObject(elastic);
        });
    }
}

void ObjectEnableAfterTouchingElastic::EnableNewObject(Elastic* /*elastic*/) {
    if (currentIndex < 0 || currentIndex >= static_cast<int32_t>(objectsToEnable.size())) return;
    if (const Ref<GameObject>& item = objectsToEnable[static_cast<size_t>(currentIndex)])
        item->SetActive(true);
    // Advances past an empty slot too, so such a slot uses up one tap.
    ++currentIndex;
}

void ObjectEnableAfterTouchingElastic::Fields(FieldVisitor& v) {
    SceneSingleton::Fields(v);
    v("objectsToEnable", objectsToEnable);
    v("currentIndex", currentIndex);
}
