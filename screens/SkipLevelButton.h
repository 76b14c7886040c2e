// A button that completes the level at once, as if the last band had been cleared.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Button.h"

class SkipLevelButton : public Behaviour {
  public:
    // The button on the same object; found at creation.
    Ref<Button> button;

    // Finds the button and makes its click skip the level.
    void Awake() override;
    // Completes the level through the current level manager.
    void SkipLevel();

    void Fields(FieldVisitor& v) override;
};
