// A text label in the world, drawn at its transform facing along the transform's forward axis.
#pragma once

#include <string>

#include "platform/content/TextAnchor.h"
#include "platform/core/Animatable.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class TextMesh : public Component, public ColorAnimatable {
  public:
    // How the lines of a multi-line text line up with each other.
    enum class Alignment { Left = 0, Center = 1, Right = 2 };

    std::string text;
    // Resource path of the font; empty for the bundled one.
    std::string font;
    Color color = Color::white();
    // Font size in points; 0 uses the font's own size.
    int fontSize = 0;
    // World units per point of font size (times 0.1, as fonts are authored large).
    float characterSize = 1.0f;
    // Which point of the text block sits at the transform's position.
    TextAnchor anchor = TextAnchor::UpperLeft;
    Alignment alignment = Alignment::Left;

    Color& AnimatedColor() override { return color; }

    void Fields(FieldVisitor& v) override;
};
