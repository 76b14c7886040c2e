/*
 * Registers the component and lists its mesh field after those every renderer shares.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("mesh", mesh);
}
