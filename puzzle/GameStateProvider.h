// The game state of the current level and its change notification.
#pragma once

#include <cstdint>

#include "kit/MulticastEvent.h"
#include "kit/SceneSingleton.h"

// Where the level is: created, being played, paused, completed or failed.
enum class GameState : int32_t { Start = 0, Play = 1, Pause = 2, End = 3, Fail = 4 };

// Holds the game state of the scene; the touch picker works only in Play, the level flow ends a level once.
class GameStateProvider : public Vek::SceneSingleton<GameStateProvider> {
  public:
    // The current state; Start when the scene is created.
    GameState gameState = GameState::Start;
    // Notified with the new state on every change, in the order listeners were added.
    Vek::Events::MulticastEvent<void(GameState)> OnGameStateChange;

    // The current state.
    GameState CurrentGameState() const { return gameState; }
    // Stores the state, then notifies; changing to the state already held notifies again.
    void ChangeGameState(GameState newGameState);

    // Runs before ordinary components so that their first frame finds the state holder.
    int ExecutionOrder() const override { return -1; }
    void Fields(FieldVisitor& v) override;
};
