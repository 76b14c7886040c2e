/*
 * Copies a template into the scene and, on request, schedules the copy's destruction.
 */
#include "kit/Instantiator.h"

#include "platform/core/Log.h"

namespace Vek {

GameObject* Instantiator::Create(const Ref<GameObject>& prefab, Vector3 position, bool destroy,
                                 float timeToDestroy) {
    if (!prefab) {
        WarnMissingPrefab();
        return nullptr;
    }
    GameObject* copy = Instantiate(prefab.Get(), position, Quaternion::identity());
    if (copy && destroy) DestroyLater(copy, timeToDestroy);
    return copy;
}

// Shared with the component templates in the header, which therefore need not include the log
// header.
void Instantiator::WarnMissingPrefab() {
    Debug::LogWarning("[INSTANTIATOR] Missing prefab reference!");
}

void Instantiator::DestroyLater(GameObject* copy, float timeToDestroy) {
    Destroy(copy, timeToDestroy);
}

}  // namespace Vek
