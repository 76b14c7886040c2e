// A button that completes the level at once, as if the last band had been cleared; the catalogue is told
// it was a skip. In the game it sits on the skip question, whose confirm button calls SkipLevel.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Button.h"

class SkipLevelButton : public Behaviour {
  public:
    // The button on the same object; found at creation.
    Ref<Button> button;

    // Finds the button on this object, if any, and makes its click skip the level.
    void Awake() override;
    // Completes the level through the current level manager, as a skip.
    void SkipLevel();

    void Fields(FieldVisitor& v) override;
};
