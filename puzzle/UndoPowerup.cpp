/*
 * Passes a use on to the scene's undo controller, refusing when it is absent or empty.
 */
#include "puzzle/UndoPowerup.h"

#include "platform/TypeRegistry.h"
#include "puzzle/UndoController.h"

REGISTER_COMPONENT(UndoPowerup);

bool UndoPowerup::Use() {
    UndoController* undo = UndoController::Instance.TryGet();
    if (!undo || !undo->CanUndo()) return false;
    undo->UndoLastMove();
    return true;
}
