/*
 * Registers the label component and adds its text settings to the fields every graphic has.
 */
#include "platform/ui/Text.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(Text);

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("text", text);
    v("font", font);
    v("fontSize", fontSize);
    v("alignment", alignment);
    v("lineSpacing", lineSpacing);
}
