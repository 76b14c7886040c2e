// A UI text label, drawn in its RectTransform's rectangle in the graphic's colour.
#pragma once

#include <string>

#include "platform/content/TextAnchor.h"
#include "platform/ui/Graphic.h"

class Text : public Graphic {
  public:
    std::string text;
    // Resource path of the font; empty for the bundled one.
    std::string font;
    // Height in canvas units.
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;

    Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }
    void Fields(FieldVisitor& v) override;
};
