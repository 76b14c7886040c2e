/*
 * Keeps the list of played bands in step with the game's events: a selection appends a record, a
 * clear or an undo removes one. Taking a move back does not edit the list directly; it calls the
 * band's Undo and leaves the record to ForgetMove, which Start registers as an undo step.
 */
#include "puzzle/UndoController.h"

#include <algorithm>

#include "device/HapticManager.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "puzzle/Elastic.h"
#include "puzzle/GameEventsProvider.h"

REGISTER_COMPONENT(UndoController);

Elastic* UndoController::lastElasticPlayed() const {
    // Destroyed bands may still be listed and are passed over: with A, B and a destroyed C, the
    // answer is B.
    for (auto it = elasticsPlayed.rbegin(); it != elasticsPlayed.rend(); ++it)
        if (Elastic* e = it->TryGet()) return e;
    return nullptr;
}

bool UndoController::CanUndo() const {
    return lastElasticPlayed() != nullptr;
}

void UndoController::Start() {
    // Dereferenced unchecked, so the events provider must exist before this Start runs.
    GameEventsProvider& events = *GameEventsProvider::Instance;
    events.OnElasticCleared.AddListener({this, &UndoController::RemoveClearedElasticFromList});
    events.AddSelectionStep(GameEventsProvider::Step::RecordMove, {this, &UndoController::AddMoveToList});
    // Whatever put the band back (this controller, or the rack refusing a placement), its move is over.
    events.AddUndoStep(GameEventsProvider::Step::RecordMove, {this, &UndoController::ForgetMove});
}

void UndoController::UndoLastMove() {
    if (!TakeBackLastMove()) return;
    HapticManager::Soft();
    if (reportUndo) reportUndo();
}

bool UndoController::TakeBackLastMove() {
    Ref<Elastic> elastic = lastElasticPlayed();
    if (!elastic) return false;
    elastic->Undo();
    return true;
}

void UndoController::AddMoveToList(Elastic* elastic) {
    elasticsPlayed.push_back(elastic);
}

void UndoController::ForgetMove(Elastic* elastic) {
    // The entry undone: the last one holding this band.
    auto it = std::find(elasticsPlayed.rbegin(), elasticsPlayed.rend(), elastic);
    // A reverse iterator's base() is one place past its element, so stepping on first gives the
    // entry itself: for a match at index 1, index 1 is erased, not 2.
    if (it != elasticsPlayed.rend()) elasticsPlayed.erase(std::next(it).base());
}

void UndoController::RemoveClearedElasticFromList(Elastic* elastic) {
    // Removes at most one record, the oldest; a band with none changes nothing.
    auto it = std::find(elasticsPlayed.begin(), elasticsPlayed.end(), elastic);
    if (it != elasticsPlayed.end()) elasticsPlayed.erase(it);
}

void UndoController::Fields(FieldVisitor& v) {
    Vek::SceneSingleton<UndoController>::Fields(v);
    v("elasticsPlayed", elasticsPlayed);
}
