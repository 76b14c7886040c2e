// Base of the visible UI elements (images, text labels): a colour and whether the element takes the
// pointer. Graphics take the pointer over their RectTransform's rectangle, whatever their opacity.
#pragma once

#include "platform/core/Animatable.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class RectTransform;

class Graphic : public Behaviour, public ColorAnimatable {
  public:
    // Tint; alpha is the element's own opacity (CanvasGroups multiply theirs in).
    Color color = Color::white();
    // Takes (and so blocks) the pointer over its rectangle.
    bool raycastTarget = true;

    // The element's RectTransform, or null when its object has a plain Transform.
    RectTransform* rectTransform() const;
    // color.a times the alpha of every CanvasGroup above the element.
    float EffectiveAlpha() const;

    Color& AnimatedColor() override { return color; }

    void Fields(FieldVisitor& v) override;
};
