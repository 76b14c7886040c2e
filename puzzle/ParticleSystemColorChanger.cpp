/*
 * Writes the given colour to the main module of each listed particle system that is present;
 * Feedback calls it on a fresh effect copy.
 */
#include "puzzle/ParticleSystemColorChanger.h"

#include "platform/Reflection.h"
#include "platform/TypeRegistry.h"

REGISTER_COMPONENT(ParticleSystemColorChanger);

void ParticleSystemColorChanger::ChangeColor(Color color) {
    for (const Ref<ParticleSystem>& system : particles)
        if (system) system->main.startColor = color;
}

void ParticleSystemColorChanger::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("particles", particles);
}
