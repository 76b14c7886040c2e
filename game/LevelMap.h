// The level map: one grid cell per level of the normal catalogue, won / current / ahead, built by the grid
// generator and brought in one after another; it shows progress and changes none. Back plays the cells out
// and returns to the game.
#pragma once

#include "dressing/GridGenerator.h"
#include "platform/ui/Text.h"

class LevelMap : public Behaviour {
  public:
    // Cells per row of the map.
    int32_t columns = 10;
    Ref<GridGenerator> generator;
    // "Level N of M" and how many are won.
    Ref<Text> progressText;

    // Sizes the grid to the catalogue before the generator builds it.
    void Awake() override;
    // Colours every cell and writes the progress.
    void Start() override;
    // Plays the cells out, then loads the game scene.
    void Back();

    void Fields(FieldVisitor& v) override;

  private:
    Routine LeaveAfterTheCells();
    int32_t levels_ = 0;
    bool leaving_ = false;
};

// The level screen's map button: opens the level map.
class LevelMapLink : public Behaviour {
  public:
    void Open();
};
