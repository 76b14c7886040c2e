/*
 * Plays the win passage when the level flow calls its hook. The hook is installed at static
 * initialisation and looks up the scene's controller at call time, so without one the call does
 * nothing.
 */
#include "screens/LevelCompleteTransitionController.h"

#include "device/MotionSettings.h"
#include "kit/DebugsController.h"
#include "levels/OutcomeScreens.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "screens/UIManager.h"

REGISTER_COMPONENT(LevelCompleteTransitionController);

namespace {
void StartWinPassage() {
    if (LevelCompleteTransitionController::Instance)
        LevelCompleteTransitionController::Instance->StartTransition();
}
// The comma expression installs the hook as a side effect; the constant itself only holds true.
const bool shownByTheFlow = (OutcomeScreens::showWon = &StartWinPassage, true);
}  // namespace

using Vek::DebugController::DebugsController;
using Vek::DebugController::DebugType;

void LevelCompleteTransitionController::StartTransition() {
    DebugsController::Send(this, "Started LevelComplete transition.", DebugType::Normal);
    // Reduced motion skips only the confetti; the panels still change.
    if (confettis && !MotionSettings::Reduced()) confettis->SetActive(true);
    if (!UIManager::Instance) return;
    UIManager::Instance->DisableInGamePanel();
    UIManager::Instance->EnablePanel(UIManager::Instance->winPanel.TryGet(), 0.0f);
}

void LevelCompleteTransitionController::Fields(FieldVisitor& v) {
    SceneSingleton::Fields(v);
    v("confettis", confettis);
}
