/*
 * Sets up the shadows of the mesh renderers under a nail when it wakes.
 */
#include "puzzle/Nail.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"

REGISTER_COMPONENT(Nail);

void Nail::Awake() {
    for (MeshRenderer* pin : gameObject()->GetComponentsInChildren<MeshRenderer>(true)) {
        pin->castShadows = true;
        // Copied once: changing the field later does not by itself reach the pins.
        pin->shadowLift = pinShadowLift;
    }
}

void Nail::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("anim", anim);
    v("pinShadowLift", pinShadowLift, Ranges::NotNegative);
}
