/*
 * Registers the component, which adds no fields to the shared renderer ones.
 */
#include "platform/render/ParticleSystemRenderer.h"

#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(ParticleSystemRenderer);

void ParticleSystemRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
}
