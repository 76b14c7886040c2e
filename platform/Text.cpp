/*
 * Registers the label component and visits the Graphic fields first, then the text and its layout.
 */
#include "platform/Text.h"

#include "platform/Reflection.h"
#include "platform/TypeRegistry.h"

REGISTER_COMPONENT(Text);

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("text", text);
    v("font", font);
    v("fontSize", fontSize);
    v("alignment", alignment);
    v("lineSpacing", lineSpacing);
}
