// Recolours the particle systems of an effect: every new particle starts in one constant colour.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/ParticleSystem.h"
#include "puzzle/IColorChangeable.h"

class ParticleSystemColorChanger : public Behaviour, public IColorChangeable {
  public:
    // The systems to recolour, in authored order.
    std::vector<Ref<ParticleSystem>> particles;

    // Sets the start colour of every system's main module; particles already alive keep theirs, so
    // callers recolour in the frame that creates the effect. Missing systems are skipped.
    void ChangeColor(Color color) override;

    void Fields(FieldVisitor& v) override;
};
