// A stand-alone recolouring component for particle effects: start colour, renderer material, and
// optionally one of several alternative objects shown at random.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"

class ParticleColorAdapter : public Behaviour {
  public:
    // Systems to recolour.
    std::vector<Ref<ParticleSystem>> ps;
    // Renderers that receive the given material.
    std::vector<Ref<ParticleSystemRenderer>> psRenderers;
    // Also show one randomly chosen object of randomObjs (and hide the others).
    bool random = false;
    // The alternatives to choose from.
    std::vector<Ref<GameObject>> randomObjs;

    // Sets every system's start colour and every renderer's material; with `random`, activates one
    // entry of randomObjs drawn from the engine's random source and deactivates the rest. Missing
    // entries are skipped.
    void ChangeColor(Color color, Material* material);

    void Fields(FieldVisitor& v) override;
};
