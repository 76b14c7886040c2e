/*
 * The rectangle and opacity are worked out from the owning object at each call, not cached, and
 * Fields visits the base class's values first.
 */
#include "platform/Graphic.h"

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Reflection.h"

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

float Graphic::EffectiveAlpha() const {
    return color.a * CanvasGroup::EffectiveAlpha(gameObject());
}

void Graphic::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("color", color);
    v("raycastTarget", raycastTarget);
}
