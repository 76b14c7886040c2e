/*
 * Puts the daily level catalogue in the Level category on waking.
 */
#include "levels/DailyLevelsDataController.h"

#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(DailyLevelsDataController);

void DailyLevelsDataController::Awake() {
    Category = Vek::Categories::Level;
}
