/*
 * Ends a level in answer to gameplay events. Setup subscribes the two end handlers, puts the game
 * in Play and reports the start; each handler then changes the shared game state, tells the normal
 * catalogue and starts its transition. Whether the level is already won is read from that shared
 * state, not from a flag kept here.
 */
#include "levels/ClassicLevelManager.h"

#include "device/HapticManager.h"
#include "kit/DebugsController.h"
#include "levels/GameManager.h"
#include "levels/LevelCompleteTransitionController.h"
#include "levels/LevelFailedTransitionController.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "puzzle/GameEventsProvider.h"
#include "puzzle/GameStateProvider.h"

REGISTER_COMPONENT(ClassicLevelManager);

using Vek::DebugController::DebugsController;
using Vek::DebugController::DebugType;

namespace {
// Null without a GameManager or a normal catalogue, so callers test the result before reporting.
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
    ChangeState(GameState::Play);
    if (LevelsDataController* levels = NormalCatalogue()) levels->StartEvent();
}

void ClassicLevelManager::LevelCompleted() {
    // End is set below before the catalogue is told, so a repeated all-cleared event returns here
    // instead of reporting completion twice. Fail does not block completion.
    if (GameStateProvider::Instance && GameStateProvider::Instance->CurrentGameState() == GameState::End)
        return;
    DebugsController::Send(this, "Called LevelCompleted", DebugType::Normal);
    HapticManager::Success();
    ChangeState(GameState::End);
    if (LevelsDataController* levels = NormalCatalogue()) levels->CompleteEvent();
    if (LevelCompleteTransitionController::Instance)
        LevelCompleteTransitionController::Instance->StartTransition();
}

void ClassicLevelManager::LevelFailed() {
    ChangeState(GameState::Fail);
    // Starts before the catalogue hears of the failure, so what it reads at once predates that
    // report. LevelCompleted uses the opposite order.
    if (LevelFailedTransitionController::Instance)
        LevelFailedTransitionController::Instance->StartTransition();
    HapticManager::Failure();
    if (LevelsDataController* levels = NormalCatalogue()) levels->FailEvent();
}
