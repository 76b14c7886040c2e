/*
 * Sets Category to the level category when the component awakens.
 */
#include "levels/DailyLevelsDataController.h"

#include "platform/TypeRegistry.h"

REGISTER_COMPONENT(DailyLevelsDataController);

void DailyLevelsDataController::Awake() {
    Category = Vek::Categories::Level;
}
