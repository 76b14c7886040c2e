/*
 * Switches the display from play to result when a level is won, using the scene's UIManager for
 * both panel changes.
 */
#include "levels/LevelCompleteTransitionController.h"

#include "kit/DebugsController.h"
#include "levels/UIManager.h"
#include "platform/Reflection.h"
#include "platform/TypeRegistry.h"

REGISTER_COMPONENT(LevelCompleteTransitionController);

using Vek::DebugController::DebugsController;
using Vek::DebugController::DebugType;

void LevelCompleteTransitionController::StartTransition() {
    DebugsController::Send(this, "Started LevelComplete transition.", DebugType::Normal);
    // Comes before the UIManager check, so the confetti shows even in a scene that has no
    // UIManager.
    if (confettis) confettis->SetActive(true);
    if (!UIManager::Instance) return;
    UIManager::Instance->DisableInGamePanel();
    UIManager::Instance->EnablePanel(UIManager::Instance->winPanel.TryGet(), 0.0f);
}

void LevelCompleteTransitionController::Fields(FieldVisitor& v) {
    SceneSingleton::Fields(v);
    v("confettis", confettis);
}
