// Draws the particles of the ParticleSystem on the same object with the renderer's material.
#pragma once

#include "platform/render/Renderer.h"

class ParticleSystemRenderer : public Renderer {
  public:
    void Fields(FieldVisitor& v) override;
};
