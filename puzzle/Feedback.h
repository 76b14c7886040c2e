// The root component of a short-lived effect (the burst where a band is taken, the burst where a hanging
// copy vanishes): it recolours the effect with the colour of the band it celebrates.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "puzzle/ParticleSystemColorChanger.h"

class Feedback : public Behaviour {
  public:
    // Seconds an effect copy lives.
    static constexpr float lifetime = 2.0f;

    // The recolouring component of the effect.
    Ref<ParticleSystemColorChanger> colorChangeableScript;

    // Passes the colour on to colorChangeableScript; an effect without one stays as authored.
    void ChangeColor(Color color);

    // How the game shows an effect: a copy of the template at a world position with no rotation,
    // recoloured at once and destroyed `lifetime` seconds later. A missing template gives null (with the
    // missing-prefab warning).
    static Feedback* Spawn(const Ref<Feedback>& prefab, Vector3 position, Color color);

    void Fields(FieldVisitor& v) override;
};
