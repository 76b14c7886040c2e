#include "puzzle/Feedback.h"

#include "kit/Instantiator.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(Feedback);

void Feedback::ChangeColor(Color color) {
    // A template wired without its changer must not stop the move that spawned the effect.
    if (colorChangeableScript) colorChangeableScript->ChangeColor(color);
}

Feedback* Feedback::Spawn(const Ref<Feedback>& prefab, Vector3 position, Color color) {
    Feedback* copy = Vek::Instantiator::Create(prefab, position, true, lifetime);
    if (copy) copy->ChangeColor(color);
    return copy;
}

void Feedback::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("colorChangeableScript", colorChangeableScript);
}
