/*
 * Registers MeshRenderer and lists its mesh after the base renderer's fields.
 */
#include "platform/MeshRenderer.h"

#include "platform/Reflection.h"
#include "platform/TypeRegistry.h"

REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("mesh", mesh);
}
