// Starts the level of the game scene: takes the current level of the normal catalogue, finds the level
// manager for its game type and has it create the board and start play. Runs before ordinary components,
// so the board exists and the game state is Play before their first frame.
#pragma once

#include <vector>

#include "kit/SceneSingleton.h"
#include "levels/GameLevelData.h"
#include "levels/GameStatus.h"
#include "levels/GameType.h"
#include "levels/LevelManager.h"

// Which level manager runs which game type.
struct ManagerType {
    GameType type = GameType::Normal;
    Ref<LevelManager> manager;

    void Fields(FieldVisitor& v);
};

class LevelSettings : public Vek::SceneSingleton<LevelSettings> {
  public:
    // Play once the level has started, Pause while a pausing popup is open.
    GameStatus gameStatus = GameStatus::Start;
    // The level asset being played.
    Ref<GameLevelData> currentLevel;
    // The game type of currentLevel, copied at every manager lookup.
    GameType gameType = GameType::Normal;
    // Which level manager runs which game type, looked at in order.
    std::vector<ManagerType> managers;

    // The manager of the first entry for the current level's game type; null when none matches (or
    // there is no current level).
    LevelManager* GetLevelManager();

    // Takes the current level, has its manager load it and sets the status to Play. Without a level or
    // a manager for its type an error is logged and the scene runs without a board.
    void Start() override;
    // Ticks the level's manager and counts play time while the level is in play.
    void Update() override;
    // Play time goes to the player's record when the game loses focus or quits.
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

    int ExecutionOrder() const override { return -1; }
    void Fields(FieldVisitor& v) override;
};
