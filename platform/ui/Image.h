// A UI picture: a sprite tinted by the graphic's colour, optionally drawn only in part (a fill bar).
#pragma once

#include "platform/content/Sprite.h"
#include "platform/ui/Graphic.h"

class Image : public Graphic {
  public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    // How a Filled image grows with fillAmount.
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    Ref<Sprite> sprite;
    // "imageType" in content ("type" names the component there).
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // The edge or corner the fill starts from (0 left / bottom, 1 right / top for the linear methods).
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Share of a Filled image shown, 0..1.
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float value);

    void Fields(FieldVisitor& v) override;

  private:
    float fillAmount_ = 1.0f;
};
