// The level manager of the game: all bands cleared completes the level, a full rack fails it.
#pragma once

#include "levels/LevelManager.h"

class ClassicLevelManager : public LevelManager {
  public:
    // Never decides on its own: the gameplay events do.
    bool CheckLevelCompletion() override { return false; }
    // Once per level: success haptic, state End, the catalogue's completion report and advance, then the
    // win panel. A second request is ignored.
    void LevelCompleted() override;
    // Every time: state Fail, the lose panel, failure haptic; the catalogue's failure report unless the
    // level was continued after a loss, so a level continued and lost again counts as lost once.
    void LevelFailed() override;
    // As LevelCompleted, reported to the catalogue as a skip.
    void LevelSkipped() override;
    // From Fail only: state Play, the in-game panel back, the catalogue's continue report.
    bool LevelContinued() override;
    // Nothing per frame.
    void Tick() override {}
    // Listens to all-cleared and rack-full, sets the game state to Play and reports the level start.
    void Setup() override;
    // Nothing to start.
    void StartEvents() override {}

  private:
    void Complete(bool skipped);

    bool continued_ = false;
};
