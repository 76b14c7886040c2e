/*
 * Hands the configured delay and consent flag to the analytics SDK on waking, before the start-up
 * gate subscribes in its Start.
 */
#include "levels/KelvoBootstrap.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/Kelvo.h"

REGISTER_COMPONENT(KelvoBootstrap);

void KelvoBootstrap::Awake() {
    Kelvo::Initialize(initDelaySeconds, consent);
}

void KelvoBootstrap::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("initDelaySeconds", initDelaySeconds, Ranges::Seconds);
    v("consent", consent);
}
