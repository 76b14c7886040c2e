/*
 * Passes a use of the power-up to the scene's ElasticsController, which is looked up at the moment
 * of use and not held between uses.
 */
#include "puzzle/MoreNailsPowerup.h"

#include "platform/Reflection.h"
#include "platform/TypeRegistry.h"
#include "puzzle/ElasticsController.h"

REGISTER_COMPONENT(MoreNailsPowerup);

bool MoreNailsPowerup::Use() {
    ElasticsController* rack = ElasticsController::Instance.TryGet();
    if (!rack) return false;
    rack->SpawnNewNails(amountOfNails);
    return true;
}

void MoreNailsPowerup::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("amountOfNails", amountOfNails);
}
