/*
 * Sets the settings category on waking, replacing any value the scene gave it.
 */
#include "levels/NormalLevelsDataController.h"

#include "platform/TypeRegistry.h"

REGISTER_COMPONENT(NormalLevelsDataController);

void NormalLevelsDataController::Awake() {
    Category = Vek::Categories::Level;
}
