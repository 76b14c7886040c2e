#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(CanvasGroup);

namespace {
// Calls f with every enabled group from the object upwards, stopping after an object whose group ignores
// the groups above it.
template <class F>
void ForEachGroup(const GameObject* g, F f) {
    for (; g; g = g->parentObject()) {
        bool stop = false;
        // Over the components in place: a list of the groups would be taken for every graphic drawn.
        for (const auto& c : g->components()) {
            auto* group = ComponentAs<CanvasGroup>(c.get());
            if (!group || !group->IsAlive() || !group->enabled()) continue;
            f(*group);
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float value) {
    alpha_ = Mathf::Clamp01(value);
}

float CanvasGroup::EffectiveAlpha(const GameObject* g) {
    float a = 1.0f;
    ForEachGroup(g, [&](CanvasGroup& group) { a *= group.alpha(); });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* g) {
    bool allowed = true;
    ForEachGroup(g, [&](CanvasGroup& group) { allowed = allowed && group.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* g) {
    bool allowed = true;
    ForEachGroup(g, [&](CanvasGroup& group) { allowed = allowed && group.blocksRaycasts; });
    return allowed;
}

void CanvasGroup::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("alpha", alpha_);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
    if (v.IsReading()) alpha_ = Mathf::Clamp01(alpha_);
}
