/*
 * Registers the world label component and hands its text, font, colour, sizes, anchor and
 * alignment to a visitor.
 */
#include "platform/TextMesh.h"

#include "platform/Reflection.h"
#include "platform/TypeRegistry.h"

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
