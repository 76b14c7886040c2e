// Base of the managers of which each loaded scene has one: the first copy created owns `Instance`, a
// later copy removes itself and fails its creation step.
//
//   class UIManager : public SceneSingleton<UIManager> { ... };
//   if (UIManager::Instance) UIManager::Instance->Show();
//
// `Instance` is never cleared: once the owner is destroyed (normally with its scene) the Ref reads as
// absent, which lets the manager of the next scene take over.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"

namespace Vek {

template <class T>
class SceneSingleton : public Behaviour {
  public:
    // The owner of the role in the current scene; absent until one is created and after it is destroyed.
    static inline Ref<T> Instance;

    // Claims `Instance`. A second live copy asks for its own end-of-frame destruction (its object and the
    // other components stay) and throws SingletonExistsError, so an overriding Awake that calls this first
    // stops there too; the engine logs the error.
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (Instance && Instance.Raw() != self) {
            Destroy(this);
            throw SingletonExistsError("An instance of this singleton already exists.");
        }
        Instance = self;
    }
};

}  // namespace Vek
