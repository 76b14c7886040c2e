/*
 * Recolours an effect through its authored list alone, so a system left out of that list keeps its
 * own colour.
 */
#include "puzzle/ParticleSystemColorChanger.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(ParticleSystemColorChanger);

void ParticleSystemColorChanger::ChangeColor(Color color) {
    for (const Ref<ParticleSystem>& system : particles)
        if (system) system->main.startColor = color;
}

void ParticleSystemColorChanger::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("particles", particles);
}
