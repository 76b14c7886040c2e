// Plays a configured set of transform and sprite-colour tweens, each after its own delay, when asked to
// (Play, from an editor-bound event) or when its debug key goes down.
#pragma once

#include <vector>

#include "kit/SpriteAnimation.h"
#include "kit/TransformAnimation.h"
#include "platform/core/Component.h"
#include "platform/core/Input.h"

namespace Vek::Tween {

class TweenAnimator : public Behaviour {
  public:
    // Whether transformAnims is played.
    bool hasTransformAnimations = false;
    // Played in list order.
    std::vector<TransformAnimation> transformAnims;
    // Whether spriteAnims is played.
    bool hasSpriteAnimations = false;
    // Played in list order, after the transform list.
    std::vector<SpriteAnimation> spriteAnims;
    // A press plays the whole set.
    KeyCode debugKey = KeyCode::None;

    // Starts every configured entry; each waits for its own delay from now and runs independently.
    void Play();

    void Update() override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace Vek::Tween
