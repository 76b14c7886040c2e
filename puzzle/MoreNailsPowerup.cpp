/*
 * Grows the rack through the ElasticsController instance, and refuses the use while there is none.
 */
#include "puzzle/MoreNailsPowerup.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "puzzle/ElasticsController.h"

REGISTER_COMPONENT(MoreNailsPowerup);

bool MoreNailsPowerup::CanUse() const {
    return static_cast<bool>(ElasticsController::Instance);
}

bool MoreNailsPowerup::Use() {
    if (!CanUse()) return false;
    ElasticsController::Instance->SpawnNewNails(amountOfNails);
    // Comes after the spawn, and a refused use has already returned, so it is not counted.
    if (reportUse) reportUse();
    return true;
}

void MoreNailsPowerup::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("amountOfNails", amountOfNails);
}
