/*
 * Holds the fill share within 0..1 on both ways in, the setter and content.
 */
#include "platform/ui/Image.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(Image);

void Image::SetFillAmount(float value) {
    fillAmount_ = Mathf::Clamp01(value);
}

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("sprite", sprite);
    // "type" names the component in content.
    v("imageType", type);
    v("fillMethod", fillMethod);
    v("fillAmount", fillAmount_);
    v("fillOrigin", fillOrigin);
    v("fillClockwise", fillClockwise);
    v("preserveAspect", preserveAspect);
    // Reading writes the member directly, past SetFillAmount, so 1.5 in content becomes 1 here.
    if (v.IsReading()) fillAmount_ = Mathf::Clamp01(fillAmount_);
}
