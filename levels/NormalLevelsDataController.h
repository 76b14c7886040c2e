// The normal level catalogue; its values are stored under the category Level.
#pragma once

#include "levels/LevelsDataController.h"

class NormalLevelsDataController : public LevelsDataController {
  public:
    // Sets the settings category to Level.
    void Awake() override;
};
