// One opacity and one pair of input switches for a whole UI subtree (a panel and everything in it).
// Groups nest: alphas multiply, and a group that is not interactable or does not block raycasts turns that
// off for everything below it, up to a group with ignoreParentGroups.
#pragma once

#include "platform/core/Animatable.h"
#include "platform/core/Component.h"

class GameObject;

class CanvasGroup : public Behaviour, public AlphaAnimatable {
  public:
    // Buttons below take clicks.
    bool interactable = true;
    // Graphics below take (and block) the pointer.
    bool blocksRaycasts = true;
    // Groups above this one do not apply to the subtree.
    bool ignoreParentGroups = false;

    // Opacity of the subtree, 0..1.
    float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float value);
    void SetAnimatedAlpha(float value) override { SetAlpha(value); }

    // Product of the alphas of the enabled groups on the object and above it.
    static float EffectiveAlpha(const GameObject* g);
    // False when an enabled group on the object or above it is not interactable.
    static bool AllowsInteraction(const GameObject* g);
    // False when an enabled group on the object or above it does not block raycasts.
    static bool AllowsRaycasts(const GameObject* g);

    void Fields(FieldVisitor& v) override;

  private:
    float alpha_ = 1.0f;
};
