/*
 * Registers the component and visits just the fields Renderer visits.
 */
#include "platform/ParticleSystemRenderer.h"

#include "platform/TypeRegistry.h"

REGISTER_COMPONENT(ParticleSystemRenderer);

void ParticleSystemRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
}
