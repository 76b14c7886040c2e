// Shows how much of the board is cleared: every cleared band fills the scene's progress widget one band
// further, out of the bands the board started with.
#pragma once

#include <cstdint>

#include "economy/ProgressFiller.h"
#include "platform/core/Component.h"

class BoardProgress : public Behaviour {
  public:
    // The widget that shows the share cleared.
    Ref<ProgressFiller> filler;

    // Counts the board's bands and listens to their clearing.
    void Start() override;

    void Fields(FieldVisitor& v) override;

  private:
    int32_t bands_ = 0;
    int32_t cleared_ = 0;
};
