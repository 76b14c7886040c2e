/*
 * Supplies what visible elements share: rectangle lookup, final opacity and the common fields.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

float Graphic::EffectiveAlpha() const {
    // Walks up the parents at each call: 0.5 under groups of 0.5 and 0.8 gives 0.2.
    return color.a * CanvasGroup::EffectiveAlpha(gameObject());
}

void Graphic::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("color", color);
    v("raycastTarget", raycastTarget);
}
