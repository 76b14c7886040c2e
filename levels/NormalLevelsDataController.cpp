/*
 * A catalogue component that replaces any other Category with Level on waking.
 */
#include "levels/NormalLevelsDataController.h"

#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(NormalLevelsDataController);

void NormalLevelsDataController::Awake() {
    Category = Vek::Categories::Level;
}
