// A nail, on the board or on the holder rack. Bands play their refusal trigger on the nails that hold them.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Animator.h"

class Nail : public Behaviour {
  public:
    // The nail's animator.
    Ref<Animator> anim;
    // How far the pin's shadow reaches, in world units: it shows the pin standing out of the board.
    float pinShadowLift = 0.3f;

    // The pins drawn under the nail cast their shadow.
    void Awake() override;

    void Fields(FieldVisitor& v) override;
};
