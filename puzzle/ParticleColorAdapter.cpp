/*
 * Applies a colour and a material to the listed parts of an effect, then may pick which
 * alternative object is shown.
 */
#include "puzzle/ParticleColorAdapter.h"

#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(ParticleColorAdapter);

void ParticleColorAdapter::ChangeColor(Color color, Material* material) {
    for (const Ref<ParticleSystem>& system : ps)
        if (system) system->main.startColor = color;
    for (const Ref<ParticleSystemRenderer>& renderer : psRenderers)
        if (renderer) renderer->SetMaterial(material);
    // Colour and material are already set by now, so leaving here skips only the choice of object.
    if (!random || randomObjs.empty()) return;
    int drawn = Random::Range(0, static_cast<int>(randomObjs.size()));
    // Compared by identity: an object listed twice is shown when either entry is drawn.
    GameObject* chosen = randomObjs[drawn].Raw();
    // Goes over the whole list, not just the drawn entry, so the object shown by an earlier call
    // is switched off.
    for (const Ref<GameObject>& obj : randomObjs)
        if (obj) obj->SetActive(obj.Raw() == chosen);
}

void ParticleColorAdapter::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("ps", ps);
    v("psRenderers", psRenderers);
    v("random", random);
    v("randomObjs", randomObjs);
}
