/*
 * Holds the level's state and tells listeners when it is set.
 */
#include "puzzle/GameStateProvider.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(GameStateProvider);

void GameStateProvider::ChangeGameState(GameState newGameState) {
    // Stored before notifying, so a listener that reads gameState finds the new value.
    gameState = newGameState;
    OnGameStateChange.Invoke(newGameState);
}

void GameStateProvider::Fields(FieldVisitor& v) {
    SceneSingleton::Fields(v);
    v("gameState", gameState);
}
