// A nail, on the board or on the holder rack. Bands play their refusal trigger on the nails that hold them.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Animator.h"

class Nail : public Behaviour {
  public:
    // The nail's animator.
    Ref<Animator> anim;

    void Fields(FieldVisitor& v) override;
};
