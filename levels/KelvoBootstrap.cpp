/*
 * Passes the delay and consent set in the scene to the analytics SDK on waking; both values are
 * open to the field visitor.
 */
#include "levels/KelvoBootstrap.h"

#include "platform/Kelvo.h"
#include "platform/Reflection.h"
#include "platform/TypeRegistry.h"

REGISTER_COMPONENT(KelvoBootstrap);

void KelvoBootstrap::Awake() {
    Kelvo::Initialize(initDelaySeconds, consent);
}

void KelvoBootstrap::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("initDelaySeconds", initDelaySeconds);
    v("consent", consent);
}
