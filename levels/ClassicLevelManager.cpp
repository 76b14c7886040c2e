/*
 * Turns the gameplay events of a level into its end. Setup subscribes to them and opens play;
 * after that a cleared board leads to Complete and a full rack to LevelFailed. The shared game
 * state decides which requests count: End blocks another completion, and Fail is required for a
 * continue. Each outcome is also reported to the normal catalogue when there is one.
 */
#include "levels/ClassicLevelManager.h"

#include "device/HapticManager.h"
#include "device/SoundManager.h"
#include "kit/DebugsController.h"
#include "levels/GameManager.h"
#include "levels/OutcomeScreens.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "puzzle/GameEventsProvider.h"
#include "puzzle/GameStateProvider.h"

REGISTER_COMPONENT(ClassicLevelManager);

using Vek::DebugController::DebugsController;
using Vek::DebugController::DebugType;

namespace {
// Looked up anew for each report; null when there is no manager or no catalogue, and callers then
// skip the report.
LevelsDataController* NormalCatalogue() {
    return GameManager::Instance ? GameManager::Instance->LevelController(false) : nullptr;
}

void ChangeState(GameState state) {
    if (GameStateProvider::Instance) GameStateProvider::Instance->ChangeGameState(state);
}
}  // namespace

void ClassicLevelManager::Setup() {
    if (GameEventsProvider::Instance) {
        GameEventsProvider& events = *GameEventsProvider::Instance;
        events.OnAllElasticsCleared.AddListener({this, &ClassicLevelManager::LevelCompleted});
        events.OnPlayerBoardFull.AddListener({this, &ClassicLevelManager::LevelFailed});
    } else {
        Debug::LogError("The game scene has no GameEventsProvider; the level cannot end.");
    }
    // Comes after the subscriptions, so an outcome raised once play opens already has its
    // listeners.
    ChangeState(GameState::Play);
    if (LevelsDataController* levels = NormalCatalogue()) levels->StartEvent();
}

void ClassicLevelManager::LevelCompleted() {
    Complete(false);
}

void ClassicLevelManager::LevelSkipped() {
    Complete(true);
}

void ClassicLevelManager::Complete(bool skipped) {
    // Only End is refused, so a failed level can still be completed or skipped. End is set below
    // before the catalogue report and the panel, which lets a repeated request find it.
    if (GameStateProvider::Instance && GameStateProvider::Instance->CurrentGameState() == GameState::End)
        return;
    DebugsController::Send(this, "Called LevelCompleted", DebugType::Normal);
    HapticManager::Success();
    SoundManager::Play(GameSound::Win);
    ChangeState(GameState::End);
    if (LevelsDataController* levels = NormalCatalogue()) levels->CompleteEvent(skipped);
    if (OutcomeScreens::showWon) OutcomeScreens::showWon();
}

void ClassicLevelManager::LevelFailed() {
    // Set before the lose panel shows, because LevelContinued accepts a request only in this
    // state.
    ChangeState(GameState::Fail);
    if (OutcomeScreens::showLost) OutcomeScreens::showLost();
    HapticManager::Failure();
    SoundManager::Play(GameSound::Lose);
    // A level played on after a loss was reported lost then; it is not lost a second time.
    if (continued_) return;
    if (LevelsDataController* levels = NormalCatalogue()) levels->FailEvent();
}

bool ClassicLevelManager::LevelContinued() {
    if (!GameStateProvider::Instance || GameStateProvider::Instance->CurrentGameState() != GameState::Fail)
        return false;
    // Stays set for the rest of this manager's life: lose, continue, lose gives one failure
    // report, while every accepted continue is reported.
    continued_ = true;
    ChangeState(GameState::Play);
    if (OutcomeScreens::resumePlay) OutcomeScreens::resumePlay();
    if (LevelsDataController* levels = NormalCatalogue()) levels->ContinueEvent();
    return true;
}
