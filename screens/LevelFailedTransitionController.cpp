/*
 * Plays the lose passage and its undoing through two hooks of the level flow. Both are filled at
 * static initialisation and look up their scene object when called, so a scene without it ignores
 * the call.
 */
#include "screens/LevelFailedTransitionController.h"

#include "kit/DebugsController.h"
#include "levels/OutcomeScreens.h"
#include "platform/core/TypeRegistry.h"
#include "screens/UIManager.h"

REGISTER_COMPONENT(LevelFailedTransitionController);

namespace {
void StartLosePassage() {
    if (LevelFailedTransitionController::Instance)
        LevelFailedTransitionController::Instance->StartTransition();
}
// Goes straight to the UIManager, so play can resume without this controller in the scene.
void ResumePlay() {
    if (UIManager::Instance) UIManager::Instance->ResumeInGamePanel();
}
const bool shownByTheFlow =
    (OutcomeScreens::showLost = &StartLosePassage, OutcomeScreens::resumePlay = &ResumePlay, true);
}  // namespace

using Vek::DebugController::DebugsController;
using Vek::DebugController::DebugType;

void LevelFailedTransitionController::StartTransition() {
    DebugsController::Send(this, "Started LevelFailed transition.", DebugType::Normal);
    if (!UIManager::Instance) return;
    UIManager::Instance->DisableInGamePanel();
    UIManager::Instance->EnablePanel(UIManager::Instance->losePanel.TryGet(), 0.0f);
}
