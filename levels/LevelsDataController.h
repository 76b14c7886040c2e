// A level catalogue: the levels in playing order, the player's stored position in it (the index to play,
// the number shown to the player, the highest index completed), the advance after a completed level
// with its wrap-around, and the analytics reports of a level's start, completion, failure and undos.
//
// The position lives only in the settings store: properties read it on every access and setters write
// at once. Every catalogue stores under the same keys, so they share one position.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/Categories.h"
#include "levels/DataType.h"
#include "levels/GameLevelData.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class LevelsDataController : public Behaviour {
  public:
    // The catalogue, in playing order.
    std::vector<Ref<GameLevelData>> gameLevels;
    // Configuration kept with the scene; nothing reads it.
    bool loadOnAwake = true;
    // Configuration kept with the scene; nothing reads it.
    bool startGameLevelOnLoad = false;
    // Index to continue with after the last level has been completed.
    int32_t restartOnLevel = 0;
    // Configuration kept with the scene; nothing reads it.
    Ref<Transform> levelParent;
    // Test switch: always play desiredLevelIndex and store no progress.
    bool forceLevelIndex = false;
    // The index played while forceLevelIndex is set.
    int32_t desiredLevelIndex = 0;
    // Configuration kept with the scene; nothing reads it.
    bool useVideoRecordGameLevel = false;
    // Configuration kept with the scene; nothing reads it.
    Ref<GameLevelData> videoRecordGameLevel;
    // Settings category passed with every stored value.
    Vek::Categories Category = Vek::Categories::Level;
    // Working copy of the index during an advance.
    int32_t currentGameLevelIndex = 0;

    // Catalogue index of the level to play (stored; 0 when none).
    int32_t LevelIndex() const;
    // Highest catalogue index completed so far (stored; -1 when none).
    int32_t HighestLevelIndex() const;
    // Level number shown to the player (stored; 1 when none). Grows by one per completed level.
    int32_t ShownLevelIndex() const;
    // The number the level shows the first time it is played (its place in the catalogue, from 1); 0
    // when the catalogue does not hold it.
    int32_t FirstNumberOf(const GameLevelData* level) const;
    // The level to play: at desiredLevelIndex when forced, else at LevelIndex. An index outside the
    // catalogue falls back to restartOnLevel (logged; stored when not forced); null, with an error, when
    // that is outside the catalogue too.
    GameLevelData* CurrentLevel();

    // Store the index to play, the highest completed index and the shown number.
    void SetCurrentLevelIndex(int32_t currentLevel);
    void SetHighestLevelIndex(int32_t highestLevel);
    void SetShownLevelIndex(int32_t shownLevel);

    // Moves the position on after a completed level: next index, wrapping to restartOnLevel after the
    // last one; the shown number grows by one. While forced only the working copy moves.
    void IncreaseGameLevelIndex();
    // Reports the level start to analytics and logs it.
    void StartEvent();
    // Reports the completion of the level just played, logs it, then advances. A skipped level is
    // reported as completed and marked skipped, and is no win in the player's record.
    void CompleteEvent(bool skipped = false);
    // Reports a failure and logs it; the position does not move.
    void FailEvent();
    // Reports that a failed level was bought back into play.
    void ContinueEvent();
    // Reports an undo on the level being played and logs it.
    void UndoEvent();
    // Loads the active scene again.
    void Reload();
    // Resets the working copy and reloads; the stored position is kept.
    void FullReset();
    // Waits a quarter second of game time, then reports the level start.
    Routine WaitForFrameToStart();

    void Fields(FieldVisitor& v) override;

  private:
    int32_t GetStored(DataType type, int32_t def) const;
    void SetStored(DataType type, int32_t value);
    bool InCatalogue(int32_t index) const;
};
