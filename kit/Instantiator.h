// Short-lived copies of templates, such as the effects spawned where a band is touched.
//
//   Instantiator::Create(yesTouchFeedback, point, true, 2.0f);
#pragma once

#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Vek {

class Instantiator {
  public:
    Instantiator() = delete;

    // A copy of the template at a world position with no rotation, at the top of the hierarchy; when
    // destroy is set the copy goes timeToDestroy seconds (scaled) later. A missing (null or destroyed)
    // template logs "[INSTANTIATOR] Missing prefab reference!" as a warning and gives null.
    static GameObject* Create(const Ref<GameObject>& prefab, Vector3 position, bool destroy,
                              float timeToDestroy);

    // The same for a component template: the copy's matching component, and a timed destruction takes
    // the copy's whole object, so no empty object is left behind.
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* Create(const Ref<T>& prefab, Vector3 position, bool destroy, float timeToDestroy) {
        if (!prefab) {
            WarnMissingPrefab();
            return nullptr;
        }
        T* copy = Instantiate(prefab.Get(), position, Quaternion::identity());
        if (copy && destroy) DestroyLater(copy->gameObject(), timeToDestroy);
        return copy;
    }
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* Create(T* prefab, Vector3 position, bool destroy, float timeToDestroy) {
        return Create(Ref<T>(prefab), position, destroy, timeToDestroy);
    }

  private:
    static void WarnMissingPrefab();
    static void DestroyLater(GameObject* copy, float timeToDestroy);
};

}  // namespace Vek
