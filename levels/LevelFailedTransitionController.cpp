/*
 * Switches the display from play to result when a level is lost, using the scene's UIManager for
 * both panel changes.
 */
#include "levels/LevelFailedTransitionController.h"

#include "kit/DebugsController.h"
#include "levels/UIManager.h"
#include "platform/TypeRegistry.h"

REGISTER_COMPONENT(LevelFailedTransitionController);

using Vek::DebugController::DebugsController;
using Vek::DebugController::DebugType;

void LevelFailedTransitionController::StartTransition() {
    DebugsController::Send(this, "Started LevelFailed transition.", DebugType::Normal);
    // Without a UIManager the log line above is all that the transition does.
    if (!UIManager::Instance) return;
    UIManager::Instance->DisableInGamePanel();
    UIManager::Instance->EnablePanel(UIManager::Instance->losePanel.TryGet(), 0.0f);
}
