/*
 * Registers the component and lists its text, font, colour, sizes and placement for the field
 * visitor.
 */
#include "platform/render/TextMesh.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(TextMesh);

void TextMesh::Fields(FieldVisitor& v) {
    v("text", text);
    v("font", font);
    v("color", color);
    v("fontSize", fontSize);
    v("characterSize", characterSize);
    v("anchor", anchor);
    v("alignment", alignment);
}
