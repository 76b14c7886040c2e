// Steps through tutorial objects one swipe at a time: one object is shown, a swipe moves to the next,
// and after the last one everything is off.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/InputController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class SequentialOnboarding : public Behaviour {
  public:
    // The objects, shown one at a time.
    std::vector<Ref<GameObject>> sequence;
    // Index of the object shown now; counts on past the end.
    int32_t value = 0;

    // Shows the object at value and listens to swipes.
    void Start() override;
    // One swipe (its direction does not matter): hides the object shown and shows the next.
    void Activate(Vek::SwipeDirection direction);

    void Fields(FieldVisitor& v) override;

  private:
    void SetShown(int32_t index, bool shown);
};
