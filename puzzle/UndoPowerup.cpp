/*
 * Passes a use on to the scene's UndoController, whose list of played bands decides whether it can
 * go ahead.
 */
#include "puzzle/UndoPowerup.h"

#include "platform/core/TypeRegistry.h"
#include "puzzle/UndoController.h"

REGISTER_COMPONENT(UndoPowerup);

bool UndoPowerup::CanUse() const {
    const UndoController* undo = UndoController::Instance.TryGet();
    return undo && undo->CanUndo();
}

bool UndoPowerup::Use() {
    if (!CanUse()) return false;
    UndoController::Instance->UndoLastMove();
    return true;
}
